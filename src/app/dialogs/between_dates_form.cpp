#include "between_dates_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <cmath>

#include "app/shell/documents.h"
#include "calendar/hms.h"
#include "dialog_support.h"

namespace {

constexpr int Margin = 8;
constexpr int Gap = 4;
// The time fields hold moments up to this many days, so no time of day is out of bounds.
constexpr double TimeUpperBound = 100;

// A radio group of one row, its items numbered in order.
QGroupBox* MakeRadioRow(QWidget* Parent, const char* Name, const QString& Caption, const QString& Hint,
                        const QStringList& Items, QButtonGroup*& Group) {
  auto* Box = new QGroupBox(Caption, Parent);
  Box->setObjectName(QString::fromLatin1(Name));
  SetHint(Box, Hint);
  auto* Row = new QHBoxLayout(Box);
  Group = new QButtonGroup(Box);
  for (int i = 0; i < Items.size(); ++i) {
    auto* Item = new QRadioButton(Items[i], Box);
    Item->setObjectName(QString::fromLatin1(Name) + QString::number(i));
    Group->addButton(Item, i);
    Row->addWidget(Item);
  }
  Group->button(0)->setChecked(true);
  return Box;
}

}  // namespace

TBetweenDatesForm::TBetweenDatesForm(const TToolLinks& Links, QWidget* Parent)
    : TFieldToolForm(Parent, HelpTopic::TimeBetween, true, Links,
                     QStringLiteral("Time Between Calculation")) {
  FCompareTypeRG =
      MakeRadioRow(MainPanel(), "CompareTypeRG", QStringLiteral("Compare Type"),
                   QStringLiteral("Choose the type of Data to compare"),
                   {BetweenCompareText(bcDate), BetweenCompareText(bcTime), BetweenCompareText(bcDateTime)},
                   FCompareGroup);
  FUnitTypeRG = MakeRadioRow(MainPanel(), "UnitTypeRG", QStringLiteral("Unit Type"),
                             QStringLiteral("Choose the Time Unit to use to compute the Difference"),
                             {BetweenUnitText(buDays), BetweenUnitText(buHours), BetweenUnitText(buMinutes),
                              BetweenUnitText(buSeconds)},
                             FUnitGroup);

  FFromDate = AddField<TQorLabeledDateEdit>("FromDate", QStringLiteral("Start:"));
  FToDate = AddField<TQorLabeledDateEdit>("ToDate", QStringLiteral("To:"));
  for (auto [Field, Name] : {std::pair{&FFromTime, "FromTime"}, std::pair{&FToTime, "ToTime"}}) {
    *Field = new TQorTimeEdit(MainPanel());
    (*Field)->setObjectName(QString::fromLatin1(Name));
    (*Field)->SetFormatter(Links.Formatter);
    (*Field)->SetUICtrl(Links.UICtrl);
    (*Field)->BoundsChecking().Upper = TimeUpperBound;
  }
  FDifference = AddField<TQorLabeledFloatEdit>("Difference", QStringLiteral("Difference:"));
  FDifference->SetFieldReadOnly(true);
  FDifference->setFixedWidth(FFromDate->width() + Gap + FFromTime->width());

  for (TQorBaseEdit* Field : std::initializer_list<TQorBaseEdit*>{FFromDate, FFromTime, FToDate, FToTime})
    Field->OnExit = [this](TQorBaseEdit*) { UpdateTimeBetween(); };
  connect(FCompareGroup, &QButtonGroup::idToggled, this, [this](int, bool Checked) {
    if (!Checked) return;
    UpdateCompareType();
    UpdateTimeBetween();
  });
  connect(FUnitGroup, &QButtonGroup::idToggled, this, [this](int, bool Checked) {
    if (Checked) UpdateTimeBetween();
  });

  SetBothToNow();
  UpdateCompareType();
  UpdateTimeBetween();
}

TQorBetweenCompare TBetweenDatesForm::CompareType() const {
  return static_cast<TQorBetweenCompare>(FCompareGroup->checkedId());
}

void TBetweenDatesForm::SetCompareType(TQorBetweenCompare Value) {
  FCompareGroup->button(Value)->setChecked(true);
}

TQorBetweenUnit TBetweenDatesForm::UnitType() const {
  return static_cast<TQorBetweenUnit>(FUnitGroup->checkedId());
}

void TBetweenDatesForm::SetUnitType(TQorBetweenUnit Value) { FUnitGroup->button(Value)->setChecked(true); }

void TBetweenDatesForm::SetBothToNow() {
  const double Now = NowDateTime();
  for (TQorDateEdit* Date : {static_cast<TQorDateEdit*>(FFromDate), static_cast<TQorDateEdit*>(FToDate)})
    Date->SetAsDateTime(Now);
  for (TQorTimeEdit* Time : {FFromTime, FToTime}) Time->SetAsDateTime(Now);
}

void TBetweenDatesForm::UpdateCompareType() {
  const TQorBetweenCompare Compare = CompareType();
  for (QWidget* Date : {static_cast<QWidget*>(FFromDate), static_cast<QWidget*>(FToDate)})
    Date->setEnabled(Compare != bcTime);
  for (QWidget* Time : {static_cast<QWidget*>(FFromTime), static_cast<QWidget*>(FToTime)})
    Time->setEnabled(Compare != bcDate);
}

void TBetweenDatesForm::UpdateTimeBetween() {
  TQorTimeBetweenInput Input;
  Input.Compare = CompareType();
  Input.Unit = UnitType();
  Input.FromDate = FFromDate->AsDateTime();
  Input.FromTime = FFromTime->AsDateTime();
  Input.ToDate = FToDate->AsDateTime();
  Input.ToTime = FToTime->AsDateTime();
  FDifference->SetAsFloat(TimeBetween(Input));
}

void TBetweenDatesForm::ClearBtnClick() {
  SetCompareType(bcDate);
  UpdateCompareType();
  SetUnitType(buDays);
  SetBothToNow();
  UpdateTimeBetween();
  FFromDate->setFocus(Qt::OtherFocusReason);
}

void TBetweenDatesForm::UpdateLayout() {
  FCompareTypeRG->move(Margin, Margin);
  FCompareTypeRG->resize(FCompareTypeRG->sizeHint());
  FUnitTypeRG->resize(FUnitTypeRG->sizeHint());
  const int Left = CaptionWidth(FDifference) + 12;
  const int FieldHeight = FFromDate->sizeHint().height();
  FFromDate->setGeometry(Left, FCompareTypeRG->y() + FCompareTypeRG->height() + Margin, FFromDate->width(),
                         FieldHeight);
  FFromTime->setGeometry(FFromDate->Right() + Gap, FFromDate->y(), FFromTime->width(), FieldHeight);
  FToDate->setGeometry(Left, FFromDate->Bottom() + Gap, FToDate->width(), FieldHeight);
  FToTime->setGeometry(FFromTime->x(), FToDate->y(), FToTime->width(), FieldHeight);
  FUnitTypeRG->move(Margin, FToDate->Bottom() + Margin);
  FDifference->setGeometry(Left, FUnitTypeRG->y() + FUnitTypeRG->height() + Margin, FDifference->width(),
                           FieldHeight);
  const int Right = std::max({FCompareTypeRG->x() + FCompareTypeRG->width(),
                              FUnitTypeRG->x() + FUnitTypeRG->width(), FFromTime->Right()});
  SetPanelSize(Right + 12, FDifference->Bottom() + Margin);
  TFieldToolForm::UpdateLayout();
}

bool ShowBetweenDatesDialog(Extended& Value, QString& Text, const TToolLinks& Links, QWidget* Parent) {
  TBetweenDatesForm Form(Links, Parent);
  if (!Form.Execute()) {
    Text.clear();
    return false;
  }
  Value = Form.Difference()->AsFloat();
  Text = BetweenUnitText(Form.UnitType());
  return true;
}
