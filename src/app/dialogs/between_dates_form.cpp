/*
 * Sets up the Time Between tool on FieldToolForm. Two radio rows choose what is compared and the
 * unit, two date fields and two time fields hold the ends, and a read-only field shows
 * timeBetween's result. Every route to a result runs through updateTimeBetween, which reads all
 * six inputs afresh, while updateCompareType only enables or disables fields. Each radio button's
 * id is its item position and is cast straight to BetweenCompare or BetweenUnit, so the item lists
 * must follow those enums' order. showBetweenDatesDialog runs the form and hands back the
 * difference together with the unit's caption.
 */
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

constexpr int margin = 8;
constexpr int gap = 4;
// The time fields hold moments up to this many days, so no time of day is out of bounds.
constexpr double TimeUpperBound = 100;

// A radio group of one row, its items numbered in order.
QGroupBox* makeRadioRow(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                        const QStringList& items, QButtonGroup*& group) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  setHint(box, hint);
  auto* row = new QHBoxLayout(box);
  // Button ids are the item positions, and each button's object name is the row's name plus that
  // position, as in CompareTypeRG0.
  group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new QRadioButton(items[i], box);
    item->setObjectName(QString::fromLatin1(name) + QString::number(i));
    group->addButton(item, i);
    row->addWidget(item);
  }
  // The first item starts checked, so checkedId never reports -1. This needs at least one item.
  group->button(0)->setChecked(true);
  return box;
}

}  // namespace

BetweenDatesForm::BetweenDatesForm(const ToolLinks& links, QWidget* parent)
    : FieldToolForm(parent, helpTopic::timeBetween, true, links, QStringLiteral("Time Between Calculation")) {
  m_compareTypeRG =
      makeRadioRow(mainPanel(), "CompareTypeRG", QStringLiteral("Compare Type"),
                   QStringLiteral("Choose the type of Data to compare"),
                   {betweenCompareText(bcDate), betweenCompareText(bcTime), betweenCompareText(bcDateTime)},
                   m_compareGroup);
  m_unitTypeRG = makeRadioRow(mainPanel(), "UnitTypeRG", QStringLiteral("Unit Type"),
                              QStringLiteral("Choose the Time Unit to use to compute the Difference"),
                              {betweenUnitText(buDays), betweenUnitText(buHours), betweenUnitText(buMinutes),
                               betweenUnitText(buSeconds)},
                              m_unitGroup);

  m_fromDate = addField<LabeledDateEdit>("FromDate", QStringLiteral("Start:"));
  m_toDate = addField<LabeledDateEdit>("ToDate", QStringLiteral("To:"));
  // The time fields are made directly rather than through addField, so they carry no caption, and
  // updateLayout places each one beside its date field.
  for (auto [field, name] : {std::pair{&m_fromTime, "FromTime"}, std::pair{&m_toTime, "ToTime"}}) {
    *field = new TimeEdit(mainPanel());
    (*field)->setObjectName(QString::fromLatin1(name));
    (*field)->setFormatter(links.formatter);
    (*field)->setUICtrl(links.uiCtrl);
    (*field)->boundsChecking().upper = TimeUpperBound;
  }
  m_difference = addField<LabeledFloatEdit>("Difference", QStringLiteral("Difference:"));
  m_difference->setFieldReadOnly(true);
  // Spans a date field, the gap and a time field, so the result reaches across both columns.
  m_difference->setFixedWidth(m_fromDate->width() + gap + m_fromTime->width());

  // Leaving any of the four ends recomputes, even when its value did not change.
  for (BaseEdit* field : std::initializer_list<BaseEdit*>{m_fromDate, m_fromTime, m_toDate, m_toTime})
    field->onExit = [this](BaseEdit*) { updateTimeBetween(); };
  connect(m_compareGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    // idToggled fires for the button turned off as well as for the one turned on. Only the latter
    // recomputes, so each choice updates once.
    if (!checked) return;
    updateCompareType();
    updateTimeBetween();
  });
  connect(m_unitGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) updateTimeBetween();
  });

  // All ends start at one moment, so the first difference is 0. updateCompareType then enables the
  // fields that the default first choice needs.
  setBothToNow();
  updateCompareType();
  updateTimeBetween();
}

BetweenCompare BetweenDatesForm::compareType() const {
  return static_cast<BetweenCompare>(m_compareGroup->checkedId());
}

void BetweenDatesForm::setCompareType(BetweenCompare value) {
  m_compareGroup->button(value)->setChecked(true);
}

BetweenUnit BetweenDatesForm::unitType() const { return static_cast<BetweenUnit>(m_unitGroup->checkedId()); }

void BetweenDatesForm::setUnitType(BetweenUnit value) { m_unitGroup->button(value)->setChecked(true); }

void BetweenDatesForm::setBothToNow() {
  // One clock reading serves all four fields, so they cannot straddle a change of second or of
  // day.
  const double now = nowDateTime();
  for (DateEdit* date : {static_cast<DateEdit*>(m_fromDate), static_cast<DateEdit*>(m_toDate)})
    date->setAsDateTime(now);
  for (TimeEdit* time : {m_fromTime, m_toTime}) time->setAsDateTime(now);
}

void BetweenDatesForm::updateCompareType() {
  const BetweenCompare compare = compareType();
  for (QWidget* date : {static_cast<QWidget*>(m_fromDate), static_cast<QWidget*>(m_toDate)})
    date->setEnabled(compare != bcTime);
  for (QWidget* time : {static_cast<QWidget*>(m_fromTime), static_cast<QWidget*>(m_toTime)})
    time->setEnabled(compare != bcDate);
}

void BetweenDatesForm::updateTimeBetween() {
  // All four readings go in whatever the compare type, including those of disabled fields.
  TimeBetweenInput Input;
  Input.compare = compareType();
  Input.unit = unitType();
  Input.fromDate = m_fromDate->asDateTime();
  Input.fromTime = m_fromTime->asDateTime();
  Input.toDate = m_toDate->asDateTime();
  Input.toTime = m_toTime->asDateTime();
  m_difference->setAsFloat(timeBetween(Input));
}

void BetweenDatesForm::clearBtnClick() {
  // setChecked on a button that is already checked emits no toggle, so the updates are called
  // directly rather than left to the group signals.
  setCompareType(bcDate);
  updateCompareType();
  setUnitType(buDays);
  setBothToNow();
  updateTimeBetween();
  m_fromDate->setFocus(Qt::OtherFocusReason);
}

void BetweenDatesForm::updateLayout() {
  m_compareTypeRG->move(margin, margin);
  m_compareTypeRG->resize(m_compareTypeRG->sizeHint());
  m_unitTypeRG->resize(m_unitTypeRG->sizeHint());
  // Fields start past the Difference caption's width plus 12 pixels. Rows stack as compare group,
  // Start, To, unit group and Difference, each one margin or gap below the one before.
  const int left = captionWidth(m_difference) + 12;
  const int fieldHeight = m_fromDate->sizeHint().height();
  m_fromDate->setGeometry(left, m_compareTypeRG->y() + m_compareTypeRG->height() + margin,
                          m_fromDate->width(), fieldHeight);
  m_fromTime->setGeometry(m_fromDate->right() + gap, m_fromDate->y(), m_fromTime->width(), fieldHeight);
  m_toDate->setGeometry(left, m_fromDate->bottom() + gap, m_toDate->width(), fieldHeight);
  m_toTime->setGeometry(m_fromTime->x(), m_toDate->y(), m_toTime->width(), fieldHeight);
  m_unitTypeRG->move(margin, m_toDate->bottom() + margin);
  m_difference->setGeometry(left, m_unitTypeRG->y() + m_unitTypeRG->height() + margin, m_difference->width(),
                            fieldHeight);
  // The panel's width comes from whichever reaches furthest right: the compare group, the unit
  // group or the time column.
  const int right = std::max({m_compareTypeRG->x() + m_compareTypeRG->width(),
                              m_unitTypeRG->x() + m_unitTypeRG->width(), m_fromTime->right()});
  setPanelSize(right + 12, m_difference->bottom() + margin);
  FieldToolForm::updateLayout();
}

bool showBetweenDatesDialog(Extended& value, QString& text, const ToolLinks& links, QWidget* parent) {
  BetweenDatesForm form(links, parent);
  // Cancel clears text and leaves value untouched.
  if (!form.execute()) {
    text.clear();
    return false;
  }
  value = form.difference()->asFloat();
  text = betweenUnitText(form.unitType());
  return true;
}
