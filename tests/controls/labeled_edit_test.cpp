/*
 * Checks that a labeled float field places its caption beside itself for each position and
 * alignment, moves the caption along with itself, and passes its enabled and visible state on to
 * it.
 */
#include "controls/labeled_edit.h"
#include "field_fixture.h"

namespace {

using CaptionTest = FieldTest;

TEST_F(CaptionTest, TheCaptionSitsBesideTheFieldAndFollowsIt) {
  auto* field = make<LabeledFloatEdit>();
  field->setCaption(QStringLiteral("Value:"));
  field->setGeometry(100, 100, 80, 20);
  QLabel* caption = field->editLabel();
  const int fw = field->width();  // the float field keeps its design width
  const int w = caption->width();
  const int h = caption->height();
  // The caption keeps a 3-pixel gap from the field. Above-left puts the caption's top at 100 - h -
  // 3. Below puts it at 100 + 20 + 3 = 123. Right-bottom puts the caption's bottom on the field's
  // bottom, 120 - h. Right alignment ends the caption at the field's right edge, 100 + fw.
  const struct {
    const char* name;
    LabelPosition position;
    Qt::Alignment align;
    QPoint expected;
  } cases[] = {
      {"above, left", elpAbove, Qt::AlignLeft, {100, 100 - h - 3}},
      {"above, right", elpAbove, Qt::AlignRight, {100 + fw - w, 100 - h - 3}},
      {"below, centred", elpBelow, Qt::AlignHCenter, {100 + (fw - w) / 2, 123}},
      {"left, top", elpLeft, Qt::AlignTop, {100 - w - 3, 100}},
      {"left, centred", elpLeft, Qt::AlignVCenter, {100 - w - 3, 100 + (20 - h) / 2}},
      {"right, bottom", elpRight, Qt::AlignBottom, {100 + fw + 3, 120 - h}},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    caption->setAlignment(Case.align);
    field->setLabelPosition(Case.position);
    EXPECT_EQ(caption->pos(), Case.expected);
  }
  // After the move to (10, 50) the right-placed caption follows, with its bottom at 50 + 20 = 70.
  // rightIncl then reaches the caption's right edge, not the field's.
  field->move(10, 50);
  EXPECT_EQ(caption->pos(), QPoint(10 + fw + 3, 70 - h));
  EXPECT_EQ(field->rightIncl(), 10 + fw + 3 + w);
  field->setEnabled(false);
  EXPECT_FALSE(caption->isEnabled());
  field->hide();
  EXPECT_FALSE(caption->isVisible());
}

}  // namespace
