#include "controls/labeled_edit.h"
#include "field_fixture.h"

namespace {

using CaptionTest = FieldTest;

TEST_F(CaptionTest, TheCaptionSitsBesideTheFieldAndFollowsIt) {
  auto* Field = Make<TQorLabeledFloatEdit>();
  Field->SetCaption(QStringLiteral("Value:"));
  Field->setGeometry(100, 100, 80, 20);
  QLabel* Caption = Field->EditLabel();
  const int FW = Field->width();  // the float field keeps its design width
  const int W = Caption->width();
  const int H = Caption->height();
  const struct {
    const char* Name;
    TQorLabelPosition Position;
    Qt::Alignment Align;
    QPoint Expected;
  } Cases[] = {
      {"above, left", elpAbove, Qt::AlignLeft, {100, 100 - H - 3}},
      {"above, right", elpAbove, Qt::AlignRight, {100 + FW - W, 100 - H - 3}},
      {"below, centred", elpBelow, Qt::AlignHCenter, {100 + (FW - W) / 2, 123}},
      {"left, top", elpLeft, Qt::AlignTop, {100 - W - 3, 100}},
      {"left, centred", elpLeft, Qt::AlignVCenter, {100 - W - 3, 100 + (20 - H) / 2}},
      {"right, bottom", elpRight, Qt::AlignBottom, {100 + FW + 3, 120 - H}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Caption->setAlignment(Case.Align);
    Field->SetLabelPosition(Case.Position);
    EXPECT_EQ(Caption->pos(), Case.Expected);
  }
  Field->move(10, 50);
  EXPECT_EQ(Caption->pos(), QPoint(10 + FW + 3, 70 - H));
  EXPECT_EQ(Field->RightIncl(), 10 + FW + 3 + W);
  Field->setEnabled(false);
  EXPECT_FALSE(Caption->isEnabled());
  Field->hide();
  EXPECT_FALSE(Caption->isVisible());
}

}  // namespace
