// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/fmain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "src/generation/conversion.h"
#include "src/generation/random.h"
#include "src/generation/sheet_generation.h"
#include "src/generation/sheet_settings.h"
#include "src/rendering/font_faces.h"
#include "src/text/utf8.h"
#include "src/ui/bevel.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/control_fonts.h"
#include "src/ui/edit_field.h"
#include "src/ui/handler_dispatch.h"
#include "src/ui/image.h"
#include "src/ui/label.h"
#include "src/ui/paint_box.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"
#include "src/ui/shape.h"
#include "src/ui/window_choices.h"
#include "tests/support/dispatch_counter.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/shown_window.h"

namespace sumivex {
namespace {

using testing::RecordingMessageBoxes;

// Every control of the window by its name, reached through its member.
using Member = std::function<QWidget*(TForm1&)>;
// The name is what Control() looks up and what a failing check prints. The accessor takes the
// window as an argument, so the same table serves a window that was built later or rebuilt within
// a test.
struct Named {
    const char* name;
    Member member;
};
// The stringized token and the member access come from one argument, so a name and its member
// cannot drift apart. CONTROL(PreM1) gives {"PreM1", a lambda returning f.PreM1}, and the return
// type makes the compiler check that the member is a widget.
#define CONTROL(x)                                     \
    Named {                                            \
#x, [](TForm1 & f) -> QWidget* { return f.x; } \
    }

// Built once and shared by the tests. It stores accessors rather than widget pointers, so it stays
// valid when form_ is reset or replaced. It has 72 rows, and a control added to the window needs a
// row here as well as one in the table of places, because the two sizes are compared.
const std::vector<Named>& AllControls() {
    static const std::vector<Named> all = {
        CONTROL(PreM1),       CONTROL(PreM2),       CONTROL(PreS1),        CONTROL(PreS2),
        CONTROL(PreH1),       CONTROL(PreH2),       CONTROL(PreJ1),        CONTROL(PreJ2),
        CONTROL(PreI1),       CONTROL(PreI2),       CONTROL(BackM1),       CONTROL(BackM2),
        CONTROL(BackS1),      CONTROL(BackS2),      CONTROL(BackH1),       CONTROL(BackH2),
        CONTROL(BackJ1),      CONTROL(BackJ2),      CONTROL(BackI1),       CONTROL(BackI2),
        CONTROL(KuriM),       CONTROL(KuriS),       CONTROL(KuriH),        CONTROL(KuriJ),
        CONTROL(KuriI),       CONTROL(Bevel1),      CONTROL(Bevel2),       CONTROL(Bevel3),
        CONTROL(Bevel4),      CONTROL(Bevel5),      CONTROL(Bevel6),       CONTROL(Bevel7),
        CONTROL(Bevel8),      CONTROL(Bevel9),      CONTROL(Bevel10),      CONTROL(Bevel11),
        CONTROL(Bevel12),     CONTROL(Bevel13),     CONTROL(Bevel14),      CONTROL(Label1),
        CONTROL(Label2),      CONTROL(Label3),      CONTROL(Label4),       CONTROL(Label5),
        CONTROL(Label6),      CONTROL(Label7),      CONTROL(Label8),       CONTROL(Label9),
        CONTROL(Label10),     CONTROL(Label11),     CONTROL(Label12),      CONTROL(Label13),
        CONTROL(Label14),     CONTROL(Label15),     CONTROL(Label16),      CONTROL(PaintBox1),
        CONTROL(MarkCheck),   CONTROL(Shape1),      CONTROL(QPattern),     CONTROL(PrnNum),
        CONTROL(QStyle),      CONTROL(rgWaku),      CONTROL(sbLeftMargin), CONTROL(edtLeftMargin),
        CONTROL(sbLineWidth), CONTROL(edLineW),     CONTROL(Image1),       CONTROL(btnSetPrn),
        CONTROL(PreViewBtn),  CONTROL(PrintOutBtn), CONTROL(BitBtn2),      CONTROL(BitBtn1),
    };
    return all;
}

// A window under test with the boxes recorded; shown and active for the keyboard tests.
class Form1Test : public ::testing::Test {
  protected:
    // A new window for every test, so that texts, selections, run state and replaced handlers of
    // one test cannot reach the next.
    void SetUp() override { form_ = std::make_unique<TForm1>(); }

    // A fatal assertion in a helper leaves only the helper. The calling test is marked as failed
    // but continues with its next statement.
    void ShowActive() { ASSERT_TRUE(testing::ShowActive(*form_)); }

    // Looks at direct children alone, so the radio buttons inside a group are not found. The
    // result is null for an unknown name, which is why most callers assert on it before using it.
    QWidget* Control(const char* name) const {
        return form_->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }

    // The control that holds the focus: a radio group for its item.
    QString FocusedControl() const {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) return QStringLiteral("(none)");
        // Keyboard focus lies on a radio button, not on the group around it, so the parent is
        // tried first. The cast gives null for a null parent or one of another kind, and then the
        // focused widget names itself.
        if (auto* group = qobject_cast<RadioGroup*>(focus->parentWidget()))
            return group->objectName();
        return focus->objectName();
    }

    // Declared before form_, so it is built before the window and destroyed after it. Boxes are
    // therefore recorded during the whole life of the window, its construction and destruction
    // included.
    RecordingMessageBoxes boxes_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(Form1Test, TheWindowIsForm1WithItsCaptionAndClientArea) {
    EXPECT_EQ(Form1, form_.get());
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Sumivex"));
    EXPECT_EQ(form_->size(), QSize(779, 484));
    EXPECT_TRUE(form_->isWindow());
    EXPECT_TRUE(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form_->windowFlags() & Qt::WindowMaximizeButtonHint);
    // A window of fixed size has equal minimum and maximum sizes, so a difference shows that the
    // user has room to resize.
    EXPECT_NE(form_->minimumSize(), form_->maximumSize()) << "the window can be resized";
    // Without a layout nothing rearranges the children, which the fixed places checked further
    // down rely on.
    EXPECT_EQ(form_->layout(), nullptr);
    // Destroys the window early to see that the global pointer is cleared with it. form_ is null
    // from here on, so nothing may use it after this point in the test.
    form_.reset();
    EXPECT_EQ(Form1, nullptr);
}

TEST_F(Form1Test, OpensCentredOnTheScreen) {
    ShowActive();
    const QRect screen = form_->screen()->availableGeometry();
    // Centred with the outer size 788 × 511 that the window was measured with.
    const QRect outer(form_->pos(), QSize(788, 511));
    // One pixel of slack covers integer rounding in QRect::center and in the halving of the free
    // space. On a screen 1024 wide the left edge is (1024 - 788) / 2 = 118, and both centres come
    // out at 511.
    EXPECT_LE(std::abs(outer.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - screen.center().y()), 1);
}

TEST_F(Form1Test, ResizingKeepsEveryControlInItsPlace) {
    ShowActive();
    std::vector<QRect> before;
    // Positions are taken after the window is shown, so that anything the first show might move is
    // already part of the reference.
    for (const Named& c : AllControls()) before.push_back(c.member(*form_)->geometry());
    // First larger than the 779 × 484 client area, then smaller, so that both stretching and
    // squeezing would be noticed.
    form_->resize(1000, 700);
    // Lets the events posted by the first resize be handled before the second one arrives, so that
    // the two sizes are not merged into one step.
    QApplication::processEvents();
    form_->resize(400, 300);
    QApplication::processEvents();
    for (size_t i = 0; i < AllControls().size(); ++i) {
        SCOPED_TRACE(AllControls()[i].name);
        EXPECT_EQ(AllControls()[i].member(*form_)->geometry(), before[i]);
    }
}

TEST_F(Form1Test, EveryMemberCarriesItsNameAsObjectName) {
    for (const Named& c : AllControls()) {
        SCOPED_TRACE(c.name);
        QWidget* widget = c.member(*form_);
        // Fatal, because the checks below dereference the widget.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(widget->parentWidget(), form_.get());
        // The lookup by name has to lead back to the same widget as the member. The tests that go
        // through Control() depend on this, and on no two direct children sharing a name.
        EXPECT_EQ(Control(c.name), widget);
    }
}

// One expected row: the object name, the class name without its namespace, and the geometry in
// client coordinates of the window. The pointers are not owned, so the characters have to outlive
// the row.
struct Place {
    const char* name;
    const char* kind;
    int left, top, width, height;
};

// The digit grid as a table of places per column, expanded to its controls.
std::vector<Place> DigitGridPlaces() {
    struct Column {
        char letter;
        int group, field1, tilde, field2;
        const char *preBevel, *preLabel, *backBevel, *backLabel;
    };
    // The columns are 72 pixels apart, and inside a column the offsets from the group's left edge
    // repeat: 8 for the first field, 26 for the tilde, 44 for the second field. For S that is 152
    // + 8 = 160, 152 + 26 = 178 and 152 + 44 = 196.
    static const Column columns[] = {
        {'M', 80, 88, 106, 124, "Bevel1", "Label1", "Bevel6", "Label6"},
        {'S', 152, 160, 178, 196, "Bevel2", "Label2", "Bevel7", "Label7"},
        {'H', 224, 232, 250, 268, "Bevel3", "Label3", "Bevel8", "Label8"},
        {'J', 296, 304, 322, 340, "Bevel4", "Label4", "Bevel9", "Label9"},
        {'I', 368, 376, 394, 412, "Bevel5", "Label5", "Bevel10", "Label10"},
    };
    static std::vector<std::string> names;  // keeps the built names alive
    // The rows keep c_str() pointers into this vector, and a reallocation would move short strings
    // together with their characters. Reserving up front prevents that as long as the vector stays
    // within 200 entries. One call adds 25 names, five for each of the five columns.
    names.reserve(200);
    std::vector<Place> places;
    // Stores a built name and returns a pointer that stays good after the call. String literals do
    // not need it, which is why the bevel and label names are passed on directly.
    auto name = [&](std::string n) {
        names.push_back(std::move(n));
        return names.back().c_str();
    };
    for (const Column& c : columns) {
        // One carry group heads each column and is built outside the row loop. Together with two
        // rows of a bevel, two fields and a label this makes 1 + 2 × 4 = 9 places a column, 45 in
        // all.
        places.push_back({name(std::string("Kuri") + c.letter), "RadioGroup", c.group, 48, 65, 65});
        for (const char* row : {"Pre", "Back"}) {
            const bool pre = std::string(row) == "Pre";
            // The lower row repeats the upper one 40 pixels further down: bevels at 120 and 160,
            // fields at 124 and 164, labels at 128 and 168.
            const int down = pre ? 0 : 40;
            places.push_back(
                {pre ? c.preBevel : c.backBevel, "Bevel", c.group, 120 + down, 65, 33});
            // Row, letter and digit make up the name: "Pre", 'M' and "1" give "PreM1".
            places.push_back({name(row + std::string(1, c.letter) + "1"), "EditField", c.field1,
                              124 + down, 14, 23});
            places.push_back({name(row + std::string(1, c.letter) + "2"), "EditField", c.field2,
                              124 + down, 14, 23});
            // Label4 is the one tilde with a 15 pixel font where the others have 13, and its box
            // is larger to match: 16 × 15 instead of 14 × 13.
            const bool wide = std::string(pre ? c.preLabel : c.backLabel) == "Label4";
            places.push_back({pre ? c.preLabel : c.backLabel, "Label", c.tilde, 128 + down,
                              wide ? 16 : 14, wide ? 15 : 13});
        }
    }
    return places;
}

TEST_F(Form1Test, EveryControlHasItsKindAndPlace) {
    std::vector<Place> places = DigitGridPlaces();
    const Place others[] = {
        {"Bevel13", "Bevel", 8, 4, 337, 37},
        {"Label14", "Label", 16, 8, 322, 26},
        {"Label12", "Label", 576, 4, 91, 13},
        {"Bevel11", "Bevel", 444, 20, 329, 449},
        {"PaintBox1", "PaintBox", 448, 24, 320, 441},
        {"Label11", "Label", 8, 68, 72, 36},
        {"MarkCheck", "RadioGroup", 28, 140, 45, 53},
        {"Shape1", "Shape", 16, 200, 417, 2},
        {"QPattern", "RadioGroup", 16, 212, 89, 81},
        {"Bevel12", "Bevel", 124, 216, 65, 73},
        {"Label13", "Label", 136, 224, 35, 26},
        {"PrnNum", "EditField", 136, 256, 41, 23},
        {"QStyle", "RadioGroup", 212, 248, 109, 41},
        {"rgWaku", "RadioGroup", 328, 248, 105, 41},
        {"Label15", "Label", 209, 295, 48, 18},
        {"sbLeftMargin", "ScrollBar", 313, 297, 75, 16},
        {"edtLeftMargin", "EditField", 394, 295, 24, 26},
        {"Label16", "Label", 209, 326, 80, 18},
        {"sbLineWidth", "ScrollBar", 313, 328, 75, 16},
        {"edLineW", "EditField", 409, 323, 17, 26},
        {"Bevel14", "Bevel", 8, 308, 185, 113},
        {"Image1", "Image", 16, 316, 169, 97},
        {"btnSetPrn", "PushButton", 209, 358, 106, 25},
        {"PreViewBtn", "PushButton", 327, 358, 106, 25},
        {"PrintOutBtn", "BitmapButton", 277, 400, 156, 28},
        {"BitBtn2", "BitmapButton", 277, 439, 156, 28},
        {"BitBtn1", "BitmapButton", 32, 428, 133, 41},
    };
    places.insert(places.end(), std::begin(others), std::end(others));
    // The 45 places of the grid and the 27 listed here have to add up to the 72 rows of
    // AllControls(). Without this check a control missing from the tables would go unnoticed,
    // since the loop visits only what they name.
    ASSERT_EQ(places.size(), AllControls().size()) << "every control has its row";
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        QWidget* widget = Control(p.name);
        ASSERT_NE(widget, nullptr);
        // Compares the exact class name, which Qt's meta-object reports with its namespace. A
        // qobject_cast would be too lenient here, because a BitmapButton also passes as a
        // PushButton.
        EXPECT_EQ(QString::fromLatin1(widget->metaObject()->className()),
                  QStringLiteral("sumivex::") + QString::fromLatin1(p.kind));
        EXPECT_EQ(widget->geometry(), QRect(p.left, p.top, p.width, p.height));
        // The window has not been shown, so isVisible() would be false for every control.
        // isVisibleTo() asks whether the control would appear once the window does.
        EXPECT_TRUE(widget->isVisibleTo(form_.get()));
        const bool printButton =
            std::string(p.name) == "PrintOutBtn" || std::string(p.name) == "BitBtn2";
        EXPECT_EQ(widget->isEnabled(), !printButton) << "only the print buttons start disabled";
    }
}

TEST_F(Form1Test, BevelsHaveTheirFormsAndLieUnderTheControls) {
    struct Case {
        const char* name;
        BevelShape shape;
        BevelStyle style;
    };
    std::vector<Case> cases = {{"Bevel13", BevelShape::Frame, BevelStyle::Lowered},
                               {"Bevel11", BevelShape::Box, BevelStyle::Lowered},
                               {"Bevel12", BevelShape::Frame, BevelStyle::Lowered},
                               {"Bevel14", BevelShape::Box, BevelStyle::Raised}};
    // The ten bevels of the digit grid share one form, so they are appended by name instead of
    // being spelled out as rows.
    for (const char* grid : {"Bevel1", "Bevel2", "Bevel3", "Bevel4", "Bevel5", "Bevel6", "Bevel7",
                             "Bevel8", "Bevel9", "Bevel10"})
        cases.push_back({grid, BevelShape::Box, BevelStyle::Lowered});
    const QObjectList& children = form_->children();
    // Qt keeps sibling widgets in stacking order, lowest first, so a smaller index means further
    // down. PreM1 stands for the start of the interactive controls, and a bevel above it would be
    // painted over the fields.
    const qsizetype firstControl = children.indexOf(form_->PreM1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bevel = qobject_cast<Bevel*>(Control(c.name));
        ASSERT_NE(bevel, nullptr);
        EXPECT_EQ(bevel->Shape(), c.shape);
        EXPECT_EQ(bevel->Style(), c.style);
        // Mouse events pass through a bevel to whatever lies beneath it, so a decorative frame
        // cannot swallow a click.
        EXPECT_TRUE(bevel->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_LT(children.indexOf(bevel), firstControl) << "stacked below the controls";
    }
    EXPECT_EQ(form_->Shape1->PenColor(), QColor(Qt::black));
}

TEST_F(Form1Test, EditFieldsHoldTheirTextsAndLimits) {
    struct Case {
        const char* name;
        const char* text;
        int maxLength;
        bool readOnly;
    };
    // 32767 is the default limit of Qt's line edit, so those two fields have no length of their
    // own. The margin field stops at 2 characters, which is enough for the largest value of its
    // scroll bar, 70.
    std::vector<Case> cases = {
        {"PrnNum", "1", 32767, false},
        {"edtLeftMargin", "15", 2, false},
        {"edLineW", "1", 32767, true},
    };
    for (const char* field : {"PreM1",  "PreM2",  "PreS1",  "PreS2",  "PreH1",  "PreH2",  "PreJ1",
                              "PreJ2",  "PreI1",  "PreI2",  "BackM1", "BackM2", "BackS1", "BackS2",
                              "BackH1", "BackH2", "BackJ1", "BackJ2", "BackI1", "BackI2"})
        cases.push_back({field, "0", 1, false});
    // The twenty digit fields were added above with the limit 1: one character each, starting as
    // "0" and open for editing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* field = qobject_cast<EditField*>(Control(c.name));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Text(), U(c.text));
        EXPECT_EQ(field->maxLength(), c.maxLength);
        EXPECT_EQ(field->isReadOnly(), c.readOnly);
        EXPECT_TRUE(field->isEnabled());
    }
}

TEST_F(Form1Test, RadioGroupsHoldTheirCaptionsItemsAndSelection) {
    struct Case {
        const char* name;
        const char* caption;
        std::vector<const char*> items;
        int columns;
        int index;
    };
    std::vector<Case> cases = {
        {"MarkCheck", "記号", {"＋", "－"}, 1, 0},
        {"QPattern", "問題数", {"３段３列", "４段３列", "５段３列", "６段３列"}, 1, 0},
        {"QStyle", "問題形式", {"筆算", "式"}, 2, 0},
        {"rgWaku", "枠", {"あり", "なし"}, 2, 0},
    };
    // The carry groups have no visible caption and start on index 2, the third item, whereas the
    // other groups start on their first.
    for (const char* kuri : {"KuriM", "KuriS", "KuriH", "KuriJ", "KuriI"})
        cases.push_back({kuri, "", {"あり", "なし", "混合"}, 1, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* group = qobject_cast<RadioGroup*>(Control(c.name));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), U(c.caption));
        // Fatal, because the loop below and the geometry checks index the items by position.
        ASSERT_EQ(group->Items().size(), c.items.size());
        for (size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(group->Items()[i]->text(), U(c.items[i]));
            // An item's geometry is given in the coordinates of its group, so it can be compared
            // with the group's own rectangle. An item that sticks out would be clipped.
            EXPECT_TRUE(group->rect().contains(group->Items()[i]->geometry()));
        }
        EXPECT_EQ(group->ItemIndex(), c.index);
        const QRect first = group->Items()[0]->geometry();
        const QRect second = group->Items()[1]->geometry();
        // The number of columns is judged by where the items really lie. With two columns the
        // first two items share a top edge and do not overlap sideways; with one column they share
        // a left edge and stand one above the other.
        if (c.columns == 2) {
            EXPECT_EQ(first.top(), second.top());
            EXPECT_LT(first.right(), second.left());
        } else {
            EXPECT_EQ(first.left(), second.left());
            EXPECT_LT(first.bottom(), second.top());
        }
    }
}

TEST_F(Form1Test, LabelsShowTheirTexts) {
    struct Case {
        const char* name;
        const char* text;
        bool wordWrap;
    };
    std::vector<Case> cases = {
        {"Label12", "ﾌﾟﾚﾋﾞｭｰ画面↓", false},
        {"Label11", "繰り上がり\n繰り下がり\n　　の指定→", false},
        {"Label13", "ﾌﾟﾘﾝﾄ\n番号", false},
        {"Label15", "左余白", true},
        {"Label16", "枠線の太さ", false},
    };
    // These ten rows carry no name. The loop below numbers them, which works because they all
    // expect the same text and wrapping.
    for (int i = 1; i <= 10; ++i) cases.push_back({nullptr, "～", false});
    int tilde = 0;
    for (Case& c : cases) {
        // The counter advances only for rows without a name, so the five named rows do not disturb
        // it and the others become Label1 to Label10 in turn.
        std::string name = c.name != nullptr ? c.name : "Label" + std::to_string(++tilde);
        SCOPED_TRACE(name);
        auto* label = qobject_cast<Label*>(Control(name.c_str()));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), U(c.text));
        EXPECT_EQ(label->wordWrap(), c.wordWrap);
    }
    // The title is free, but it has two lines and names the tool.
    const QStringList title = form_->Label14->text().split(QLatin1Char('\n'));
    EXPECT_EQ(title.size(), 2);
    EXPECT_TRUE(form_->Label14->text().contains(QStringLiteral("Sumivex")));
}

TEST_F(Form1Test, ButtonsHaveTheirCaptionsPicturesAndStartStates) {
    struct Case {
        const char* name;
        const char* text;
        bool enabled;
        bool picture;
    };
    const Case cases[] = {
        {"btnSetPrn", "印刷の設定", true, false},
        {"PreViewBtn", "ﾌﾟﾚﾋﾞｭｰ", true, false},
        {"PrintOutBtn", "印刷(問題のみ)", false, true},
        {"BitBtn2", "印刷(解答付き)", false, true},
        {"BitBtn1", "終了(&C)", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast accepts both button kinds of the table, so plain and picture buttons go through
        // the same checks.
        auto* button = qobject_cast<PushButton*>(Control(c.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), U(c.text));
        EXPECT_EQ(button->isEnabled(), c.enabled);
        // One comparison covers both directions: a button listed with a picture must have an icon,
        // and one listed without must have none.
        EXPECT_EQ(!button->icon().isNull(), c.picture);
        if (c.picture) {
            EXPECT_EQ(button->iconSize(), QSize(16, 16));
        }
    }
    EXPECT_EQ(form_->BitBtn1->Kind(), ButtonKind::Close);
    EXPECT_EQ(form_->PrintOutBtn->Kind(), ButtonKind::Custom);
    EXPECT_EQ(form_->BitBtn2->Kind(), ButtonKind::Custom);
    // Both print buttons show the same printer picture.
    EXPECT_EQ(form_->PrintOutBtn->icon().pixmap(16, 16).toImage(),
              form_->BitBtn2->icon().pixmap(16, 16).toImage());
}

TEST_F(Form1Test, ScrollBarsHoldTheirRangesAndSteps) {
    struct Case {
        const char* name;
        int min, max, position, small, large;
    };
    const Case cases[] = {
        {"sbLeftMargin", 1, 70, 15, 1, 10},
        {"sbLineWidth", 1, 4, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bar = qobject_cast<ScrollBar*>(Control(c.name));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->orientation(), Qt::Horizontal);
        EXPECT_EQ(bar->minimum(), c.min);
        EXPECT_EQ(bar->maximum(), c.max);
        // The starting positions 15 and 1 are also the texts that edtLeftMargin and edLineW start
        // with, so a change to one side needs the same change on the other.
        EXPECT_EQ(bar->Position(), c.position);
        EXPECT_EQ(bar->singleStep(), c.small);
        EXPECT_EQ(bar->pageStep(), c.large);
    }
}

TEST_F(Form1Test, ThePictureIsOurs) {
    const QPixmap& picture = form_->Image1->Picture();
    EXPECT_EQ(picture.size(), QSize(262, 134));
    EXPECT_LE(picture.toImage().colorCount(), 16);
}

TEST_F(Form1Test, ControlsHaveTheirFontsAndColours) {
    const QString mincho = U(kMinchoFace);
    // The form font's family for the desktop's font: that font where it writes Japanese.
    const QString formFamily = FormFamily(QApplication::font().family());
    // One expected font and colour. Exactly one of two families is expected, chosen by formFont,
    // and the size is in pixels, so the result does not depend on the screen's resolution.
    struct Case {
        const char* name;
        bool formFont;  // otherwise "ＭＳ 明朝"
        int pixels;
        QColor colour;  // invalid: the system's window-text colour
    };
    std::vector<Case> cases = {
        {"Label14", false, 13, QColor(128, 0, 128)},
        {"Label12", false, 13, QColor(0, 128, 128)},
        {"Label11", false, 12, QColor(0, 0, 255)},
        {"MarkCheck", false, 13, Qt::black},
        {"QPattern", false, 13, Qt::black},
        {"Label13", false, 13, Qt::black},
        {"PrnNum", false, 15, Qt::black},
        {"QStyle", false, 13, QColor()},
        {"rgWaku", false, 13, QColor()},
        {"Label15", true, 13, QColor()},
        {"edtLeftMargin", true, 13, QColor()},
        {"Label16", true, 13, QColor()},
        {"edLineW", true, 13, QColor()},
        {"btnSetPrn", false, 16, Qt::black},
        {"PreViewBtn", false, 16, Qt::black},
        {"PrintOutBtn", false, 16, Qt::black},
        {"BitBtn2", false, 16, Qt::black},
        {"BitBtn1", false, 16, Qt::black},
        {"Label4", false, 15, Qt::black},
    };
    for (const char* kuri : {"KuriM", "KuriS", "KuriH", "KuriJ", "KuriI"})
        cases.push_back({kuri, false, 13, Qt::black});
    for (const char* field : {"PreM1",  "PreM2",  "PreS1",  "PreS2",  "PreH1",  "PreH2",  "PreJ1",
                              "PreJ2",  "PreI1",  "PreI2",  "BackM1", "BackM2", "BackS1", "BackS2",
                              "BackH1", "BackH2", "BackJ1", "BackJ2", "BackI1", "BackI2"})
        cases.push_back({field, false, 15, Qt::black});
    for (const char* label : {"Label1", "Label2", "Label3", "Label5", "Label6", "Label7", "Label8",
                              "Label9", "Label10"})
        cases.push_back({label, false, 13, Qt::black});
    // Read from the running application instead of being written as a constant, because the text
    // colour depends on the desktop's theme.
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* widget = Control(c.name);
        ASSERT_NE(widget, nullptr);
        const QFont font = widget->font();
        EXPECT_EQ(font.family(), c.formFont ? formFamily : ResolvedFamily(mincho));
        EXPECT_EQ(font.pixelSize(), c.pixels);
        // An invalid colour in the table stands for the system colour, so a default-constructed
        // QColor() is a meaningful entry and not a gap.
        const QColor expected = c.colour.isValid() ? c.colour : windowText;
        // foregroundRole() is the palette role the widget paints its text with, and it differs
        // between kinds of widget. The Text role is checked as well, so both have to carry the
        // colour.
        EXPECT_EQ(widget->palette().color(QPalette::Active, widget->foregroundRole()), expected);
        EXPECT_EQ(widget->palette().color(QPalette::Active, QPalette::Text), expected);
    }
    // The form font itself, and the face that stands in for "ＭＳ 明朝".
    EXPECT_EQ(form_->font().family(), formFamily);
    EXPECT_EQ(form_->font().pixelSize(), 13);
    // QFont holds the family that was asked for, while QFontInfo reports the one that was really
    // matched. Comparing the latter shows that the substitute is installed and in use, so the test
    // needs an IPA font on the machine.
    EXPECT_EQ(QFontInfo(form_->PreM1->font()).family(), ResolvedFamily(mincho));
    EXPECT_TRUE(QFontInfo(form_->PreM1->font()).family().startsWith(QStringLiteral("IPA")))
        << "IPA Mincho stands in for the missing face";
    EXPECT_EQ(form_->QPattern->Items()[3]->font().pixelSize(), 13) << "items take the group font";
}

TEST_F(Form1Test, EveryControlHasAJapaneseAccessibleName) {
    struct Case {
        const char* name;
        const char* accessible;
    };
    // A sample over the kinds of control; the names follow position, operand and bound. The
    // caption of BitBtn1 is "終了(&C)", but its accessible name has no ampersand, since that only
    // marks the shortcut key.
    const Case cases[] = {
        {"PreM1", "万の位 上の数 最小"},
        {"PreM2", "万の位 上の数 最大"},
        {"BackS1", "千の位 下の数 最小"},
        {"PreH2", "百の位 上の数 最大"},
        {"BackJ2", "十の位 下の数 最大"},
        {"PreI1", "一の位 上の数 最小"},
        {"BackI2", "一の位 下の数 最大"},
        {"KuriM", "万の位"},
        {"KuriJ", "十の位"},
        {"KuriI", "一の位"},
        {"MarkCheck", "記号"},
        {"QPattern", "問題数"},
        {"QStyle", "問題形式"},
        {"rgWaku", "枠"},
        {"PrnNum", "プリント番号"},
        {"edtLeftMargin", "左余白"},
        {"sbLeftMargin", "左余白"},
        {"edLineW", "枠線の太さ"},
        {"sbLineWidth", "枠線の太さ"},
        {"btnSetPrn", "印刷の設定"},
        {"PreViewBtn", "ﾌﾟﾚﾋﾞｭｰ"},
        {"PrintOutBtn", "印刷(問題のみ)"},
        {"BitBtn2", "印刷(解答付き)"},
        {"BitBtn1", "終了(C)"},
        {"Label12", "ﾌﾟﾚﾋﾞｭｰ画面↓"},
        {"Label15", "左余白"},
        {"Label4", "～"},
        {"PaintBox1", "プレビュー画面"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Control(c.name)->accessibleName(), U(c.accessible));
    }
    // No two bound fields share a name, and no control is left without one.
    QStringList fieldNames;
    for (DigitPlace place : kDrawOrder)
        for (EditField* field : form_->BoundFields(place)) fieldNames << field->accessibleName();
    // Removing duplicates must leave all of the 5 × 4 = 20 names. Sharing is allowed elsewhere: a
    // scroll bar and the field next to it have the same name.
    fieldNames.removeDuplicates();
    EXPECT_EQ(fieldNames.size(), 20);
    for (const Named& c : AllControls()) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.member(*form_)->accessibleName().isEmpty());
    }
}

// The run state a new window starts from is the one its controls show: the margin of the
// margin bar and field, the problem count and sheet number of their controls, and no sheet.
TEST_F(Form1Test, TheRunStateStartsAsTheControlsShow) {
    const SheetState& state = form_->State();
    EXPECT_EQ(state.LeftMargin, form_->sbLeftMargin->Position());
    // The state holds numbers and the fields hold texts, so the number is turned into text for the
    // comparison. A field showing "015" would not pass.
    EXPECT_EQ(QString::number(state.LeftMargin), form_->edtLeftMargin->Text());
    EXPECT_EQ(state.ProblemCount, ProblemCountFor(form_->QPattern->ItemIndex()));
    EXPECT_EQ(QString::number(state.PrintNo), form_->PrnNum->Text());
    EXPECT_EQ(state.SheetReady, 0);
    EXPECT_FALSE(form_->PrintOutBtn->isEnabled()) << "nothing to print before a preview";
}

TEST_F(Form1Test, BuildingTheWindowRunsNoHandlerButFormCreate) {
    // Created after the fixture's window, so what is counted comes from building the second one.
    testing::DispatchCounter dispatched;
    TForm1 another;
    EXPECT_EQ(dispatched.Count(), 1u);
    EXPECT_TRUE(boxes_.boxes.empty());
}

// The first two numbers the program-wide generator gives after `build` runs on a generator
// seeded with `seed`: 64 bits, so that two seeds give the same pair only by a 2^-64 chance.
std::array<uint32_t, 2> DrawsAfter(uint64_t seed, const std::function<void()>& build) {
    // The seed comes first, so a build that leaves the generator alone yields the plain sequence
    // of that seed. A build that seeds it again yields something else, and that difference is what
    // the caller looks for.
    RandSeed(seed);
    build();
    const uint32_t first = Random(0);
    return {first, Random(0)};
}

TEST_F(Form1Test, BuildingTheWindowSeedsTheGeneratorFromTheClock) {
    constexpr uint64_t kSeed = 1234;
    // The old window is destroyed before the new one is built, so only one exists at a time. Both
    // runs start from the same seed and differ only in the moment of construction.
    const auto rebuild = [&] {
        form_.reset();
        form_ = std::make_unique<TForm1>();
    };
    // The reference pair: the seed followed by no window at all.
    const std::array<uint32_t, 2> unseeded = DrawsAfter(kSeed, [] {});
    const std::array<uint32_t, 2> first = DrawsAfter(kSeed, rebuild);
    // The clock must have moved on, however coarse it is, before the second window is built.
    const auto firstBuilt = std::chrono::high_resolution_clock::now();
    // Waits until the clock shows a new value. Two windows built within one tick would get the
    // same seed, and the last check would then fail by chance.
    while (std::chrono::high_resolution_clock::now() == firstBuilt) {
    }
    const std::array<uint32_t, 2> second = DrawsAfter(kSeed, rebuild);
    EXPECT_NE(first, unseeded) << "building the window seeds the generator";
    EXPECT_NE(second, first) << "windows built at different moments draw different sheets";
}

TEST_F(Form1Test, BoundFieldsAndCarryGroupsBelongToTheirPlaces) {
    struct Case {
        DigitPlace place;
        std::vector<const char*> fields;
        const char* group;
    };
    const Case cases[] = {
        {DigitPlace::M, {"PreM1", "PreM2", "BackM1", "BackM2"}, "KuriM"},
        {DigitPlace::S, {"PreS1", "PreS2", "BackS1", "BackS2"}, "KuriS"},
        {DigitPlace::H, {"PreH1", "PreH2", "BackH1", "BackH2"}, "KuriH"},
        {DigitPlace::J, {"PreJ1", "PreJ2", "BackJ1", "BackJ2"}, "KuriJ"},
        {DigitPlace::I, {"PreI1", "PreI2", "BackI1", "BackI2"}, "KuriI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // The order inside the array is fixed: minimum and maximum of the upper number, then
        // minimum and maximum of the lower one. Code that reads the fields by index depends on it.
        const std::array<EditField*, 4> fields = form_->BoundFields(c.place);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(fields[i]->objectName(), QString::fromLatin1(c.fields[i]));
        EXPECT_EQ(form_->CarryGroup(c.place)->objectName(), QString::fromLatin1(c.group));
    }
}

TEST_F(Form1Test, AGenerationWithTheDefaultsBeepsAndWarnsThroughTheWindow) {
    // Every bound field "0": only 0 + 0 can be drawn, so the generation gives up at once.
    WindowChoices host(*form_);
    // Runs the generation directly, with the window's own controls as the source of the choices
    // and the window's own state as the target, without going through the preview button.
    GenerateSheet(host, form_->State());
    EXPECT_EQ(boxes_.beeps, 1);
    // Fatal, because the next lines read the first recorded box.
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].kind, "warning");
    EXPECT_EQ(boxes_.boxes[0].text, kShortfallText);
    EXPECT_EQ(boxes_.boxes[0].title, kShortfallTitle);
    // A shortfall is a warning and not a failure: the sheet still counts as ready, and its first
    // problem, at index 1, holds the text "0".
    EXPECT_EQ(form_->State().SheetReady, 1);
    EXPECT_EQ(form_->State().Table[1].FirstText, "0");
}

TEST_F(Form1Test, TheFirstFieldHasTheFocusWhenTheWindowOpens) {
    ShowActive();
    EXPECT_EQ(QApplication::focusWidget(), form_->PreM1);
}

TEST_F(Form1Test, TabFollowsTheOrderOfTheControls) {
    ShowActive();
    // The expected order is not the order on screen. PrnNum stands between the two print buttons
    // and the button that ends the program comes before the preview, so new controls have to be
    // placed here deliberately.
    const QStringList order = {
        "PreM1",        "PreM2",       "PreS1",     "PreS2",    "PreH1",      "PreH2",
        "PreJ1",        "PreJ2",       "PreI1",     "PreI2",    "BackM1",     "BackM2",
        "BackS1",       "BackS2",      "BackH1",    "BackH2",   "BackJ1",     "BackJ2",
        "BackI1",       "BackI2",      "MarkCheck", "QPattern", "KuriM",      "KuriS",
        "KuriH",        "KuriJ",       "KuriI",     "BitBtn1",  "PreViewBtn", "PrintOutBtn",
        "PrnNum",       "BitBtn2",     "btnSetPrn", "QStyle",   "rgWaku",     "edtLeftMargin",
        "sbLeftMargin", "sbLineWidth", "edLineW"};
    // Disabled widgets are skipped by Tab, so the chain is walked once without the print buttons
    // and once with them. Both walks use the same window, so the buttons are set explicitly each
    // time.
    for (bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "print buttons enabled" : "print buttons disabled");
        form_->PrintOutBtn->setEnabled(printing);
        form_->BitBtn2->setEnabled(printing);
        QStringList expected = order;
        if (!printing) {
            expected.removeAll(QStringLiteral("PrintOutBtn"));
            expected.removeAll(QStringLiteral("BitBtn2"));
        }
        expected << QStringLiteral("PreM1");  // and round again
        // Gives both walks the same starting point, which is also recorded as the first stop.
        form_->PreM1->setFocus(Qt::TabFocusReason);
        QStringList seen = {FocusedControl()};
        for (qsizetype i = 1; i < expected.size(); ++i) {
            // Each key goes to whatever holds the focus at that moment. A radio group counts as
            // one stop, since FocusedControl() names the group for its items.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << FocusedControl();
        }
        EXPECT_EQ(seen, expected);
    }
}

// Empties `field` as the user would: select everything and delete it.
void Empty(EditField* field) {
    // Focus first, so that the field receives the key as it would from a user and the later Tab
    // really leaves it, which is what runs the exit handling.
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // A fatal assertion needs a function returning void. It also confirms that the field is truly
    // empty, since otherwise a "0" seen later might be the one that was there before.
    ASSERT_TRUE(field->Text().isEmpty());
}

TEST_F(Form1Test, AnEmptyBoundFieldBecomesZeroWhenTabLeavesIt) {
    ShowActive();
    for (DigitPlace place : kDrawOrder) {
        for (EditField* field : form_->BoundFields(place)) {
            SCOPED_TRACE(field->objectName().toStdString());
            Empty(field);
            // Leaving by Tab moves the focus to the next control. The correction is expected as
            // part of that change, so no event processing is needed before the text is read.
            QTest::keyClick(field, Qt::Key_Tab);
            EXPECT_FALSE(field->hasFocus());
            EXPECT_EQ(field->Text(), QStringLiteral("0"));
        }
    }
    EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(Form1Test, OnlyTheEmptyTextIsReplaced) {
    ShowActive();
    // What is typed, and what the field then shows: a full-width sign as the ASCII one.
    const std::pair<const char*, const char*> cases[] = {{" ", " "}, {"a", "a"},  {"-", "-"},
                                                         {"7", "7"}, {"＋", "+"}, {"ａ", "ａ"}};
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed);
        // The field holds a single character, so the old one has to go before a new one fits.
        Empty(form_->BackH2);
        // QTest types only Latin-1 keys; the text of a key event can be any character.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, U(typed));
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack. The field receives the character the way a keyboard would deliver it, not through
        // SetText.
        QApplication::sendEvent(form_->BackH2, &press);
        // A space survives this step: the text has to be exactly empty to become "0", and blank or
        // non-numeric text is left as typed.
        QTest::keyClick(form_->BackH2, Qt::Key_Tab);
        EXPECT_EQ(form_->BackH2->Text(), U(shown));
    }
    // Fields other than the bound ones are not corrected.
    Empty(form_->PrnNum);
    QTest::keyClick(form_->PrnNum, Qt::Key_Tab);
    EXPECT_TRUE(form_->PrnNum->Text().isEmpty());
}

TEST_F(Form1Test, AnEmptyFieldShowsZeroBeforeAButtonHandlerReadsIt) {
    ShowActive();
    // The start value tells a handler that never ran from one that read a wrong text.
    std::string seen = "(not clicked)";
    form_->PreViewBtn->SetOnClick(
        [&](QObject*) { seen = form_->Choices().Bounds(DigitPlace::I).first1; });
    Empty(form_->PreI1);
    // The press moves the focus from PreI1 to the button before the release causes the click. The
    // field is corrected on losing the focus, so the handler already reads "0" and not an empty
    // text.
    QTest::mouseClick(form_->PreViewBtn, Qt::LeftButton);
    EXPECT_EQ(seen, "0");
    EXPECT_TRUE(form_->PreViewBtn->hasFocus());
}

TEST_F(Form1Test, TheCountChoiceChangesNothingUntilTheNextPreview) {
    ShowActive();
    ProblemSlot& slot = form_->State().Table[12];
    // Recognisable values in a slot beyond the 9 problems of the current sheet. Clearing or
    // regenerating the table on a change of the count would show here.
    slot = {12345, 678, "12345", "678"};
    form_->State().SheetReady = 1;
    int paints = 0;
    // Paints still pending from showing the window are handled before the counting handler is set,
    // so they are not mistaken for a redraw caused by a choice.
    QApplication::processEvents();
    form_->PaintBox1->SetOnPaint([&](QObject*) { ++paints; });

    struct Case {
        int item;
        int count;
    };
    // Item i means i + 3 rows of three problems, so item 3 gives 6 × 3 = 18 and item 0 gives 3 × 3
    // = 9. The first case differs from the initial selection, and the last ends on item 0, from
    // where the Down key has to lead to item 1.
    const Case cases[] = {{3, 18}, {1, 12}, {2, 15}, {0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QTest::mouseClick(form_->QPattern->Items()[static_cast<size_t>(c.item)], Qt::LeftButton);
        EXPECT_EQ(form_->QPattern->ItemIndex(), c.item);
        EXPECT_EQ(form_->State().ProblemCount, 9) << "the sheet keeps the count it was made with";
        EXPECT_EQ(ProblemCountFor(form_->QPattern->ItemIndex()), c.count) << "for the next one";
    }
    // The keyboard selects too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(form_->QPattern->ItemIndex(), 1);
    EXPECT_EQ(form_->State().ProblemCount, 9);
    // A repaint is only posted when it is requested, so the events have to run before a count of
    // zero means anything.
    QApplication::processEvents();

    EXPECT_EQ(paints, 0) << "the preview is not redrawn";
    EXPECT_EQ(slot.First, 12345);
    EXPECT_EQ(slot.SecondText, "678");
    EXPECT_EQ(form_->State().SheetReady, 1);
    EXPECT_EQ(form_->State().PrintNo, 1);
    EXPECT_FALSE(form_->PrintOutBtn->isEnabled());
    EXPECT_FALSE(form_->BitBtn2->isEnabled());
}

TEST_F(Form1Test, OtherChoicesChangeNoStateAndDrawNothingBeforeAPreview) {
    ShowActive();
    int paints = 0;
    QApplication::processEvents();
    form_->PaintBox1->SetOnPaint([&](QObject*) { ++paints; });
    form_->sbLineWidth->setFocus();  // so that no bound field's exit runs on the first click
    // Counting starts after the focus has been moved, so handlers run by that move stay out of the
    // count.
    testing::DispatchCounter dispatched;
    for (RadioGroup* group :
         {form_->MarkCheck, form_->QStyle, form_->rgWaku, form_->KuriM, form_->KuriI}) {
        SCOPED_TRACE(group->objectName().toStdString());
        // Item 1 is the initial selection of none of these groups, which start on 0 or 2, so every
        // click is a real change.
        QTest::mouseClick(group->Items()[1], Qt::LeftButton);
        EXPECT_EQ(group->ItemIndex(), 1);
    }
    QApplication::processEvents();
    // The form and the grid redraw a previewed sheet; nothing is previewed yet.
    EXPECT_EQ(dispatched.Count(), 2u) << "no handler runs for the other choices";
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(form_->State().ProblemCount, 9);
    // MarkCheck now stands on its second item, the minus sign. The choices read the control
    // itself, so the new operation is seen at once although the run state has not changed.
    EXPECT_EQ(form_->Choices().SheetOperation(), Operation::Subtract);
}

TEST_F(Form1Test, AnErrorInAHandlerIsShownAndTheWindowGoesOn) {
    ShowActive();
    form_->PrnNum->SetText(QStringLiteral("abc"));
    form_->PreViewBtn->SetOnClick([&](QObject*) {
        form_->State().SheetReady = 1;
        // "abc" makes StrToInt throw before the assignment happens, so PrintNo keeps its 1 and the
        // following statement is skipped. What was written earlier is not rolled back.
        form_->State().PrintNo = StrToInt(form_->Choices().SheetNumberText());
        form_->State().ShowAnswers = 1;
    });
    QTest::mouseClick(form_->PreViewBtn, Qt::LeftButton);
    // The exception does not travel through Qt's event loop or out of mouseClick. It arrives as a
    // recorded error box, with the message as its text and the application's name as its title.
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].kind, "error");
    EXPECT_EQ(boxes_.boxes[0].text, "'abc' は整数ではありません.");
    EXPECT_EQ(boxes_.boxes[0].title, QCoreApplication::applicationName().toStdString());
    EXPECT_EQ(form_->State().SheetReady, 1) << "written before the error";
    EXPECT_EQ(form_->State().PrintNo, 1);
    EXPECT_EQ(form_->State().ShowAnswers, 0) << "not reached";
    EXPECT_TRUE(form_->isVisible());

    // A message that already ends in a period gets none added; the window still answers.
    form_->btnSetPrn->SetOnClick([](QObject*) { throw std::runtime_error("printer busy."); });
    QTest::mouseClick(form_->btnSetPrn, Qt::LeftButton);
    ASSERT_EQ(boxes_.boxes.size(), 2u);
    EXPECT_EQ(boxes_.boxes[1].text, "printer busy.");
    // Another control still reacts after two errors, so neither of them left the window blocked.
    QTest::mouseClick(form_->QPattern->Items()[2], Qt::LeftButton);
    EXPECT_EQ(form_->QPattern->ItemIndex(), 2);
}

TEST_F(Form1Test, AnErrorOfTheExitHandlerComesBeforeTheButtonsClick) {
    ShowActive();
    std::vector<std::string> trace;
    form_->PreM1->SetOnExit([&](QObject*) {
        trace.push_back("exit");
        // Throws while the focus is being moved, after the trace entry has been written, so the
        // trace shows that the handler was entered.
        StrToInt("q");
    });
    form_->PreViewBtn->SetOnClick([&](QObject*) { trace.push_back("click"); });
    // PreM1 needs the focus before the click, because otherwise there would be no exit to run.
    form_->PreM1->setFocus();
    QTest::mouseClick(form_->PreViewBtn, Qt::LeftButton);
    // The error of the first handler does not cancel the second: the box is shown for the exit,
    // and the click still follows.
    EXPECT_EQ(trace, (std::vector<std::string>{"exit", "click"}));
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, "'q' は整数ではありません.");
}

TEST_F(Form1Test, TheCloseButtonAndAltCCloseTheWindowAndEndTheLoop) {
    struct Case {
        const char* name;
        bool inField;  // the focus in a bound field, otherwise in a control without handlers
        // Takes the window as an argument, because each round builds its own and the table is made
        // before any of them.
        std::function<void(TForm1&)> press;
    };
    const Case cases[] = {
        {"click", false, [](TForm1& f) { QTest::mouseClick(f.BitBtn1, Qt::LeftButton); }},
        {"Alt+C", false,
         [](TForm1& f) { QTest::keyClick(f.sbLineWidth, Qt::Key_C, Qt::AltModifier); }},
        {"Alt+C in a bound field", true,
         [](TForm1& f) { QTest::keyClick(f.PreS2, Qt::Key_C, Qt::AltModifier); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round closed its window, so every round begins with a new one that has its
        // initial texts and focus.
        form_ = std::make_unique<TForm1>();
        ShowActive();
        if (c.inField)
            form_->PreS2->setFocus();
        else
            form_->sbLineWidth->setFocus();
        int clicks = 0;
        form_->BitBtn1->SetOnClick([&](QObject*) { ++clicks; });
        // Qt emits this signal when the last visible primary window closes, and by default the
        // application then quits. Exactly one emission is expected in a round.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        // Made after the focus has been placed, so the count covers the closing alone. In the
        // third round the focus sits in a bound field, and its exit handler must not run either.
        testing::DispatchCounter dispatched;

        // The press runs inside the application's event loop, which must end by itself.
        // Both timers belong to this round, so that neither can fire in a later one.
        bool timedOut = false;
        // The timer fires only once exec() is processing events, so the press happens inside the
        // loop. Closing the window before exec() started could not end a loop that was not yet
        // running.
        QTimer press;
        press.setSingleShot(true);
        QObject::connect(&press, &QTimer::timeout, [&] { c.press(*form_); });
        QTimer giveUp;
        giveUp.setSingleShot(true);
        // Keeps a failing test from hanging. After five seconds the loop is left with code 1,
        // while an ordinary quit gives 0, so both the flag and the result tell the two endings
        // apart.
        QObject::connect(&giveUp, &QTimer::timeout, [&] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        press.start(0);
        giveUp.start(5000);
        const int result = QApplication::exec();
        EXPECT_FALSE(timedOut) << "closing the window ends the event loop";
        EXPECT_EQ(result, 0);
        EXPECT_EQ(lastClosed.count(), 1);
        EXPECT_FALSE(form_->isVisible());
        // The handler set above stays unused: a button of the Close kind closes the window without
        // calling it.
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(dispatched.Count(), 0u) << "no handler of ours runs";
        EXPECT_TRUE(boxes_.boxes.empty()) << "no question is asked";
        EXPECT_EQ(form_->PreS2->Text(), QStringLiteral("0")) << "Alt+C types nothing";
    }
}

// A Japanese input method in its usual full-width mode commits "１": every field of the window
// takes it as 1, and tells the input method it wants numbers.
TEST_F(Form1Test, FullWidthDigitsFromAnInputMethodAreNumbers) {
    ShowActive();
    // Covers the twenty digit fields as well as PrnNum, edtLeftMargin and edLineW. The last is
    // read-only and already shows "1", so its text check holds without the commit.
    for (EditField* field : form_->findChildren<EditField*>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(field->objectName().toStdString());
        const auto hints =
            static_cast<Qt::InputMethodHints>(field->inputMethodQuery(Qt::ImHints).toInt());
        // PrnNum merely prefers digits, while the other fields ask for digits only. The hints tell
        // the input method which mode to offer and do not filter what arrives.
        EXPECT_TRUE(
            hints.testFlag(field == form_->PrnNum ? Qt::ImhPreferNumbers : Qt::ImhDigitsOnly));
        field->setFocus();
        // With everything selected the committed character replaces the old text. Without the
        // selection the full one-character fields would have no room for it.
        field->selectAll();
        QInputMethodEvent commit;
        commit.setCommitString(U("１"));
        QApplication::sendEvent(field, &commit);
        EXPECT_EQ(field->Text(), QStringLiteral("1"));
    }
    // Pasted, as from a document typed in full width.
    form_->PrnNum->setFocus();
    form_->PrnNum->selectAll();
    // PrnNum is used because it is long enough for two digits. The clipboard belongs to the whole
    // desktop session, so it is emptied again once the text has been pasted.
    QApplication::clipboard()->setText(U("１７"));
    form_->PrnNum->paste();
    QApplication::clipboard()->clear();
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("17"));
    // With 1 to 1 everywhere, the sheet is drawn: no box says "'１' は整数ではありません.".
    form_->PreViewBtn->click();
    // Another kind of box may appear, so the test does not demand none at all and rules out only
    // the message about a text that is not a number. Checking for emptiness first keeps the index
    // valid.
    EXPECT_TRUE(boxes_.boxes.empty() ||
                boxes_.boxes[0].text.find("整数ではありません") == std::string::npos);
}

// The box about a text that is not a number cannot say which of the many fields holds it: once
// it is closed, the focus is on that field with the text selected, for typing over.
TEST_F(Form1Test, AfterTheBoxAboutAWrongTextTheFocusIsOnItsField) {
    struct Case {
        const char* name;
        // A pointer to a member instead of a widget, so the table does not depend on a particular
        // window. It is resolved with .* in the loop.
        EditField* TForm1::*field;
        const char* text;
        const char* box;
    };
    const Case cases[] = {
        {"a letter in a digit field", &TForm1::BackS2, "a", "'a' は整数ではありません."},
        {"a sign alone in a digit field", &TForm1::PreJ1, "-", "'-' は整数ではありません."},
    };
    ShowActive();
    // Ones from 1 to 9 in both operands, so that only the wrong text stops the preview.
    for (EditField* field : {form_->PreI1, form_->BackI1}) field->SetText(QStringLiteral("1"));
    for (EditField* field : {form_->PreI2, form_->BackI2}) field->SetText(QStringLiteral("9"));
    // A run with valid fields first: it must raise no box, so that a box in the loop can be traced
    // to the wrong text. With 1 to 9 in the ones place there are enough different problems to
    // draw.
    QTest::mouseClick(form_->PreViewBtn, Qt::LeftButton);
    ASSERT_TRUE(boxes_.boxes.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditField* field = (*form_).*c.field;
        QWidget* button = form_->PreViewBtn;
        // Kept so that the field can be put back at the end of the round. Otherwise the second
        // case would meet the wrong text of the first one too.
        const QString before = field->Text();
        field->SetText(U(c.text));
        // The focus starts on the button and not on the field, so finding it on the field
        // afterwards proves that it was moved there.
        button->setFocus();
        // Drops what was recorded earlier, so the count of one below belongs to this click.
        boxes_.boxes.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        EXPECT_EQ(boxes_.boxes[0].text, c.box);
        EXPECT_EQ(QApplication::focusWidget(), field);
        // The whole text is selected, so the next key replaces it. In a field limited to one
        // character, typing would otherwise have no effect until the old character was deleted.
        EXPECT_EQ(field->selectedText(), U(c.text));
        field->SetText(before);
    }
}

}  // namespace
}  // namespace sumivex
