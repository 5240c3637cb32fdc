// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/fmain.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMetaObject>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPalette>
#include <QPoint>
#include <QProgressDialog>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QUrl>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <vector>

#include "src/generation/choice_rules.h"
#include "src/generation/conversion.h"
#include "src/generation/int32_math.h"
#include "src/generation/random.h"
#include "src/generation/sheet_generation.h"
#include "src/generation/sheet_recipe.h"
#include "src/generation/sheet_settings.h"
#include "src/printing/class_set_press.h"
#include "src/printing/print_press.h"
#include "src/printing/print_worker.h"
#include "src/printing/printer.h"
#include "src/rendering/font_faces.h"
#include "src/rendering/sheet_layout.h"
#include "src/settings/example_units.h"
#include "src/settings/settings_file.h"
#include "src/text/utf8.h"
#include "src/ui/accessibility.h"
#include "src/ui/bevel.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/class_set_dialog.h"
#include "src/ui/control_fonts.h"
#include "src/ui/edit_field.h"
#include "src/ui/examples_menu.h"
#include "src/ui/image.h"
#include "src/ui/label.h"
#include "src/ui/message_boxes.h"
#include "src/ui/paint_box.h"
#include "src/ui/printer_setup_dialog.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"
#include "src/ui/settings_controls.h"
#include "src/ui/settings_dialogs.h"
#include "src/ui/shape.h"
#include "src/ui/window_choices.h"
#include "src/ui/window_icon.h"

namespace sumivex {

namespace {

// The client area the controls are placed in.
constexpr int kClientWidth = 779;
constexpr int kClientHeight = 484;

// The outer size FormCreate sets, and the frame it was measured with (a caption bar and thin
// borders). Window frames differ between desktops, so the outer size is turned into a client
// size with this frame, which keeps the client area at 779 × 484 wherever the window runs.
constexpr int kOuterHeight = 511;
constexpr int kOuterWidth = 788;
// 788 − 779 gives a frame 9 pixels wide, and 511 − 484 one 27 pixels high. SetOuterWidth and
// SetOuterHeight take these off again.
constexpr int kFrameWidth = kOuterWidth - kClientWidth;
constexpr int kFrameHeight = kOuterHeight - kClientHeight;

// The ":/" prefix has Qt read the pictures from the resources built into the program, so no
// picture file has to lie beside it.
const QString kPrinterPicture = QStringLiteral(":/sumivex/printer.png");
const QString kClosePicture = QStringLiteral(":/sumivex/close.png");
const QString kDecorationPicture = QStringLiteral(":/sumivex/decoration.png");

// Gives `widget` its name, place and accessible name.
template <typename W>
W* Placed(W* widget, const char* name, int left, int top, int width, int height,
          const QString& accessibleName) {
    widget->setObjectName(QString::fromLatin1(name));
    // Chosen at compile time from the pointer's static type, so a radio group must be passed as a
    // RadioGroup, not as a plain QWidget, to be placed by its own SetBounds.
    if constexpr (std::is_base_of_v<RadioGroup, W>)
        widget->SetBounds(left, top, width, height);
    else
        widget->setGeometry(left, top, width, height);
    widget->setAccessibleName(accessibleName);
    return widget;
}

// Sets the text colour of `widget` for every role a control draws its text in.
void SetTextColour(QWidget* widget, const QColor& colour) {
    // Changes a copy of the widget's palette and sets it back, so the other roles stay as they
    // were. The Disabled group is left out, so a control that is switched off does not take this
    // colour.
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::Text, colour);
        palette.setColor(group, QPalette::ButtonText, colour);
    }
    widget->setPalette(palette);
}

// A control in "ＭＳ 明朝" of `pixelHeight`, black.
template <typename W>
W* Mincho(W* widget, int pixelHeight) {
    // Returns the widget it was given, so that the call can stand inside Placed. A caller that
    // wants another colour must call SetTextColour afterwards, as for Label14, since black is set
    // here.
    widget->setFont(MinchoFont(pixelHeight));
    SetTextColour(widget, Qt::black);
    return widget;
}

// One decimal place of the digit grid, held as pointers to members of TForm1 rather than to
// controls. The table can therefore exist before any window does: BuildDigitGrid stores the new
// controls through it, and later methods reach them with `this->*`.
struct PlaceColumn {
    DigitPlace place;
    const char* name;  // the place as the accessible names say it
    EditField* TForm1::*pre1;
    EditField* TForm1::*pre2;
    EditField* TForm1::*back1;
    EditField* TForm1::*back2;
    RadioGroup* TForm1::*kuri;
    Bevel* TForm1::*preBevel;
    Bevel* TForm1::*backBevel;
    Label* TForm1::*preLabel;
    Label* TForm1::*backLabel;
};

// The columns of the digit grid from left to right.
const std::array<PlaceColumn, 5> kColumns = {{
    {DigitPlace::M, "万の位", &TForm1::PreM1, &TForm1::PreM2, &TForm1::BackM1, &TForm1::BackM2,
     &TForm1::KuriM, &TForm1::Bevel1, &TForm1::Bevel6, &TForm1::Label1, &TForm1::Label6},
    {DigitPlace::S, "千の位", &TForm1::PreS1, &TForm1::PreS2, &TForm1::BackS1, &TForm1::BackS2,
     &TForm1::KuriS, &TForm1::Bevel2, &TForm1::Bevel7, &TForm1::Label2, &TForm1::Label7},
    {DigitPlace::H, "百の位", &TForm1::PreH1, &TForm1::PreH2, &TForm1::BackH1, &TForm1::BackH2,
     &TForm1::KuriH, &TForm1::Bevel3, &TForm1::Bevel8, &TForm1::Label3, &TForm1::Label8},
    {DigitPlace::J, "十の位", &TForm1::PreJ1, &TForm1::PreJ2, &TForm1::BackJ1, &TForm1::BackJ2,
     &TForm1::KuriJ, &TForm1::Bevel4, &TForm1::Bevel9, &TForm1::Label4, &TForm1::Label9},
    {DigitPlace::I, "一の位", &TForm1::PreI1, &TForm1::PreI2, &TForm1::BackI1, &TForm1::BackI2,
     &TForm1::KuriI, &TForm1::Bevel5, &TForm1::Bevel10, &TForm1::Label5, &TForm1::Label10},
}};

// Finds the column by its place, not by its index, so the order of kColumns may follow the screen.
// A place that is not in the table gets the last column, the ones.
const PlaceColumn& ColumnOf(DigitPlace place) {
    for (const PlaceColumn& column : kColumns)
        if (column.place == place) return column;
    return kColumns.back();
}

}  // namespace

TForm1::TForm1()
    : worker_(std::make_unique<PrintWorker>(
          [](std::function<void()> work) { return Printer().RunPrint(std::move(work)); })) {
    // From here to the destructor the global pointer leads to this window, although its controls
    // do not exist until BuildControls has run.
    Form1 = this;
    InstallFaceSubstitutions();
    InstallAccessibility();
    setWindowIcon(ProgramIcon());
    // The form font is every control's and every box's default: a line field lays its text
    // out in the default font before it takes its own, which would open the desktop's face.
    QApplication::setFont(FormFont());
    setFont(FormFont());
    resize(kClientWidth, kClientHeight);
    // The order counts from here on. WindowChoices, the tab order, the handlers and the tooltips
    // all need the controls to exist, and FormCreate reads QPattern and PrnNum. As the handlers
    // are connected after the controls are built, the texts set while building start none of this
    // window's handlers.
    BuildControls();
    choices_ = std::make_unique<WindowChoices>(*this);
    SetTabOrder();
    ConnectHandlers();
    BuildSettingsMenu();
    SetToolTips();
    ShowPrintTarget();
    FireEvent([this](QObject* sender) { FormCreate(sender); }, this);
    CentreOnScreen();
}

TForm1::~TForm1() {
    // A print still running ends first: it draws on the printer, which outlives the window.
    if (worker_->Running()) {
        // RunPrint reserved the printer for this print. Since the printer outlives the window, the
        // reservation is given back here, after the work has ended and no longer draws on it.
        worker_->Finish();
        Printer().Release();
    }
    // A window made later has put itself into Form1, and its pointer must survive the end of this
    // one.
    if (Form1 == this) Form1 = nullptr;
}

// Makes the controls at fixed places in client pixels, all as children of the window, which
// deletes them with itself. The first values are set here too, and FormCreate then reads some of
// them into state_.
void TForm1::BuildControls() {
    // Frames first, so that the controls they frame lie above them.
    Bevel13 = Placed(new Bevel(this, BevelShape::Frame, BevelStyle::Lowered), "Bevel13", 8, 4, 337,
                     37, U("題名の枠"));
    Bevel11 = Placed(new Bevel(this, BevelShape::Box, BevelStyle::Lowered), "Bevel11", 444, 20, 329,
                     449, U("プレビュー画面の枠"));
    Bevel12 = Placed(new Bevel(this, BevelShape::Frame, BevelStyle::Lowered), "Bevel12", 124, 216,
                     65, 73, U("プリント番号の枠"));
    Bevel14 = Placed(new Bevel(this, BevelShape::Box, BevelStyle::Raised), "Bevel14", 8, 308, 185,
                     113, U("絵の枠"));

    const QString title =
        U("Sumivex　筆算れんしゅうプリント\nたし算・ひき算の筆算の問題を作ります");
    Label14 = Placed(Mincho(new Label(this, title), 13), "Label14", 16, 8, 322, 26, title);
    // Must follow Mincho, which has just made the text black.
    SetTextColour(Label14, QColor(128, 0, 128));

    const QString previewCaption = U("ﾌﾟﾚﾋﾞｭｰ画面↓");
    Label12 = Placed(Mincho(new Label(this, previewCaption), 13), "Label12", 576, 4, 91, 13,
                     previewCaption);
    SetTextColour(Label12, QColor(0, 128, 128));

    PaintBox1 = Placed(new PaintBox(this), "PaintBox1", 448, 24, 320, 441, U("プレビュー画面"));

    const QString carryCaption = U("繰り上がり\n繰り下がり\n　　の指定→");
    Label11 =
        Placed(Mincho(new Label(this, carryCaption), 12), "Label11", 8, 68, 72, 36, carryCaption);
    SetTextColour(Label11, QColor(0, 0, 255));

    // Gives the five digit columns their controls; BoundFields, CarryGroup and ConnectHandlers
    // would follow null or unset pointers if this had not run.
    BuildDigitGrid();

    MarkCheck = Placed(Mincho(new RadioGroup(this, U("記号"), {U("＋"), U("－")}, 1, 0), 13),
                       "MarkCheck", 28, 140, 45, 53, U("記号"));
    Shape1 =
        Placed(new Shape(this, Qt::black, Qt::white), "Shape1", 16, 200, 417, 2, U("区切り線"));
    QPattern = Placed(
        Mincho(new RadioGroup(this, U("問題数"),
                              {U("３段３列"), U("４段３列"), U("５段３列"), U("６段３列")}, 1, 0),
               13),
        "QPattern", 16, 212, 89, 81, U("問題数"));

    const QString numberCaption = U("ﾌﾟﾘﾝﾄ\n番号");
    Label13 = Placed(Mincho(new Label(this, numberCaption), 13), "Label13", 136, 224, 35, 26,
                     numberCaption);
    PrnNum = Placed(Mincho(new EditField(this), 15), "PrnNum", 136, 256, 41, 23, U("プリント番号"));
    PrnNum->setMaxLength(32767);
    PrnNum->SetText(QStringLiteral("1"));

    QStyle = Placed(new RadioGroup(this, U("問題形式"), {U("筆算"), U("式")}, 2, 0), "QStyle", 212,
                    248, 109, 41, U("問題形式"));
    QStyle->setFont(MinchoFont(13));
    rgWaku = Placed(new RadioGroup(this, U("枠"), {U("あり"), U("なし")}, 2, 0), "rgWaku", 328, 248,
                    105, 41, U("枠"));
    rgWaku->setFont(MinchoFont(13));

    Label15 = Placed(new Label(this, U("左余白"), true), "Label15", 209, 295, 48, 18, U("左余白"));
    sbLeftMargin =
        Placed(new ScrollBar(this, kMinLeftMargin, kMaxLeftMargin, kDefaultLeftMargin, 1, 10),
               "sbLeftMargin", 313, 297, 75, 16, U("左余白"));
    edtLeftMargin = Placed(new EditField(this), "edtLeftMargin", 394, 295, 24, 26, U("左余白"));
    edtLeftMargin->setMaxLength(2);
    edtLeftMargin->SetText(QString::number(kDefaultLeftMargin));

    Label16 =
        Placed(new Label(this, U("枠線の太さ")), "Label16", 209, 326, 80, 18, U("枠線の太さ"));
    sbLineWidth = Placed(new ScrollBar(this, kMinLineWidth, kMaxLineWidth, kDefaultLineWidth, 1, 1),
                         "sbLineWidth", 313, 328, 75, 16, U("枠線の太さ"));
    edLineW = Placed(new EditField(this), "edLineW", 409, 323, 17, 26, U("枠線の太さ"));
    // Read-only for the user; the program still sets the text, as when sbLineWidthChange copies
    // the bar's position into it.
    edLineW->setReadOnly(true);
    edLineW->SetText(QString::number(kDefaultLineWidth));

    Image1 = Placed(new Image(this, kDecorationPicture), "Image1", 16, 316, 169, 97, U("飾りの絵"));

    btnSetPrn = Placed(Mincho(new PushButton(this, U("印刷の設定")), 16), "btnSetPrn", 209, 358,
                       106, 25, U("印刷の設定"));
    PreViewBtn = Placed(Mincho(new PushButton(this, U("ﾌﾟﾚﾋﾞｭｰ")), 16), "PreViewBtn", 327, 358, 106,
                        25, U("ﾌﾟﾚﾋﾞｭｰ"));
    PrintOutBtn = Placed(Mincho(new BitmapButton(this, U("印刷(問題のみ)"), kPrinterPicture), 16),
                         "PrintOutBtn", 277, 400, 156, 28, U("印刷(問題のみ)"));
    // Both print buttons stay off until PreViewBtnClick has taken over a sheet. SheetPreviewed
    // reads PrintOutBtn's state as the sign that there is one, so enabling it elsewhere would also
    // let the redraws run.
    PrintOutBtn->setEnabled(false);
    BitBtn2 = Placed(Mincho(new BitmapButton(this, U("印刷(解答付き)"), kPrinterPicture), 16),
                     "BitBtn2", 277, 439, 156, 28, U("印刷(解答付き)"));
    BitBtn2->setEnabled(false);
    BitBtn1 =
        Placed(Mincho(new BitmapButton(this, U("終了(&C)"), kClosePicture, ButtonKind::Close), 16),
               "BitBtn1", 32, 428, 133, 41, U("終了(C)"));

    // BuildDigitGrid adds its bevels after other controls, so the order of creation does not put
    // all the frames at the bottom. Lowering each one puts it beneath its siblings, where it
    // cannot cover a control or take its clicks.
    for (Bevel* bevel : findChildren<Bevel*>(Qt::FindDirectChildrenOnly)) bevel->lower();
}

// Fills the grid column by column from kColumns: a carry group on top, then a row of fields for
// the upper number and one for the lower. Object names are put together from the row word, the
// place letter and a number, so a change to any part changes the names others may look controls up
// by.
void TForm1::BuildDigitGrid() {
    const QString tilde = U("～");
    int column = 0;
    for (const PlaceColumn& place : kColumns) {
        const QString placeName = U(place.name);
        const QChar letter = QLatin1Char(PlaceLetter(place.place));
        // Columns stand 72 pixels apart, so the groups start at 80, 152, 224, 296 and 368. In the
        // first column the minimum field covers 88 to 102, the tilde starts at 106 and the maximum
        // field at 88 + 36 = 124.
        const int groupLeft = 80 + 72 * column;
        const int fieldLeft = 88 + 72 * column;
        const int tildeLeft = 106 + 72 * column;

        auto* kuri = new RadioGroup(this, QString(), {U("あり"), U("なし"), U("混合")}, 1, 2);
        kuri->setObjectName(QStringLiteral("Kuri") + letter);
        kuri->SetBounds(groupLeft, 48, 65, 65);
        kuri->setAccessibleName(placeName);
        this->*place.kuri = Mincho(kuri, 13);

        // What differs between the two rows of a column. The member pointers are taken over from
        // `place`, which lets one loop body build either row and store its controls in the right
        // members.
        struct Row {
            const char* word;
            const char* operand;
            EditField* TForm1::*field1;
            EditField* TForm1::*field2;
            Bevel* TForm1::*bevel;
            Label* TForm1::*label;
            int top;  // of the row's bevel
        };
        // The tops are those of the bevels. The fields sit 4 pixels below them, at 124 and 164,
        // and the tildes 8 pixels below, at 128 and 168.
        const Row rows[] = {
            {"Pre", "上の数", place.pre1, place.pre2, place.preBevel, place.preLabel, 120},
            {"Back", "下の数", place.back1, place.back2, place.backBevel, place.backLabel, 160},
        };
        for (const Row& row : rows) {
            const QString stem = QString::fromLatin1(row.word) + letter;
            const QString operand = placeName + QLatin1Char(' ') + U(row.operand);

            auto* bevel = new Bevel(this, BevelShape::Box, BevelStyle::Lowered);
            bevel->setGeometry(groupLeft, row.top, 65, 33);
            bevel->setAccessibleName(operand + U("の枠"));
            this->*row.bevel = bevel;

            const char* bounds[] = {"最小", "最大"};
            // Runs parallel to `bounds`: n = 0 is the minimum, whose name ends in 1, and n = 1 the
            // maximum, whose name ends in 2.
            EditField* TForm1::*members[] = {row.field1, row.field2};
            for (int n = 0; n < 2; ++n) {
                auto* field = Mincho(new EditField(this), 15);
                field->setObjectName(stem + QString::number(n + 1));
                field->setGeometry(fieldLeft + 36 * n, row.top + 4, 14, 23);
                field->setAccessibleName(operand + QLatin1Char(' ') + U(bounds[n]));
                field->setMaxLength(1);
                // A digit field starts with a number in it, and KuhakuCheck puts "0" back when the
                // user leaves one empty.
                field->SetText(QStringLiteral("0"));
                this->*members[n] = field;
            }

            // Label4, the upper tilde of the tens column, has a 15-pixel font in a box of 16 × 15;
            // the other nine have 13 pixels in 14 × 13. Comparing the member pointers picks it out
            // without counting columns and rows.
            const bool wide = row.label == &TForm1::Label4;
            auto* label = Mincho(new Label(this, tilde), wide ? 15 : 13);
            MarkDecorative(label);
            label->setGeometry(tildeLeft, row.top + 8, wide ? 16 : 14, wide ? 15 : 13);
            label->setAccessibleName(tilde);
            this->*row.label = label;
        }
        ++column;
    }
    // The bevel and label numbers run along the Pre row, then along the Back row.
    const std::array<Bevel*, 10> bevels = {Bevel1, Bevel2, Bevel3, Bevel4, Bevel5,
                                           Bevel6, Bevel7, Bevel8, Bevel9, Bevel10};
    const std::array<Label*, 10> labels = {Label1, Label2, Label3, Label4, Label5,
                                           Label6, Label7, Label8, Label9, Label10};
    // Done after the loop because the grid is built by column while the numbers run by row: the
    // first column holds Bevel1 and Bevel6. Index 0 gives the name Bevel1 and index 9 Bevel10.
    for (size_t i = 0; i < bevels.size(); ++i) {
        bevels[i]->setObjectName(QStringLiteral("Bevel%1").arg(i + 1));
        labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    }
}

void TForm1::SetTabOrder() {
    // The Tab key follows this list and not the places on the screen: the digit fields come before
    // the carry groups that stand above them. A control added to the window has to be entered here
    // to get a definite place in the chain.
    const std::vector<QWidget*> order = {
        PreM1,     PreM2,  PreS1,  PreS2,         PreH1,        PreH2,       PreJ1,  PreJ2,
        PreI1,     PreI2,  BackM1, BackM2,        BackS1,       BackS2,      BackH1, BackH2,
        BackJ1,    BackJ2, BackI1, BackI2,        MarkCheck,    QPattern,    KuriM,  KuriS,
        KuriH,     KuriJ,  KuriI,  BitBtn1,       PreViewBtn,   PrintOutBtn, PrnNum, BitBtn2,
        btnSetPrn, QStyle, rgWaku, edtLeftMargin, sbLeftMargin, sbLineWidth, edLineW};
    // A radio group is reached through its items, which follow one another in the chain.
    std::vector<QWidget*> chain;
    for (QWidget* control : order) {
        if (auto* group = qobject_cast<RadioGroup*>(control)) {
            for (QRadioButton* item : group->Items()) chain.push_back(item);
        } else {
            chain.push_back(control);
        }
    }
    // setTabOrder links two neighbours at a time, so the pairs must be set from front to back. The
    // test is written with i + 1 because size() − 1 would wrap round to a huge number for an empty
    // chain.
    for (size_t i = 0; i + 1 < chain.size(); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void TForm1::ConnectHandlers() {
    // The twenty digit fields share one handler, which learns from its sender which field was
    // left.
    for (const PlaceColumn& place : kColumns)
        for (EditField* TForm1::*member : {place.pre1, place.pre2, place.back1, place.back2})
            (this->*member)->SetOnExit([this](QObject* sender) { KuhakuCheck(sender); });
    QStyle->SetOnClick([this](QObject* sender) { QStyleClick(sender); });
    rgWaku->SetOnClick([this](QObject* sender) { rgWakuClick(sender); });
    PreViewBtn->SetOnClick([this](QObject* sender) { PreViewBtnClick(sender); });
    PaintBox1->SetOnPaint([this](QObject* sender) { PaintBox1Paint(sender); });
    PrintOutBtn->SetOnClick([this](QObject* sender) { PrintOutBtnClick(sender); });
    BitBtn2->SetOnClick([this](QObject* sender) { BitBtn2Click(sender); });
    btnSetPrn->SetOnClick([this](QObject* sender) { btnSetPrnClick(sender); });
    // Bar and field are tied in both directions: the bar's handler writes the field's text, and
    // the field's handler sets the bar's position. The field's handler is the one that redraws;
    // the bar's own handler just passes the number on. The line width below works the same way.
    sbLeftMargin->SetOnChange([this](QObject* sender) { sbLeftMarginChange(sender); });
    edtLeftMargin->SetOnChange([this](QObject* sender) { edtLeftMarginChange(sender); });
    sbLineWidth->SetOnChange([this](QObject* sender) { sbLineWidthChange(sender); });
    edLineW->SetOnChange([this](QObject* sender) { edLineWChange(sender); });
}

// Keeps the present client width, as SetOuterWidth keeps the height, so the two may be called in
// either order. 511 − 27 gives the client height 484, and 788 − 9 the width 779.
void TForm1::SetOuterHeight(int height) { resize(width(), height - kFrameHeight); }

void TForm1::SetOuterWidth(int width) { resize(width - kFrameWidth, height()); }

void TForm1::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen there is nothing to centre on, and the window stays where the system puts
    // it.
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    // QWidget::move places the corner of the outer frame, so half the outer size is taken off, 394
    // and 255 pixels. An available area of 1920 × 1040 at the origin has its centre at (959, 519),
    // which puts the window at (565, 264).
    move(available.center() - QPoint(kOuterWidth / 2, kOuterHeight / 2));
}

void TForm1::FormCreate(QObject*) {
    SetOuterHeight(kOuterHeight);
    SetOuterWidth(kOuterWidth);
    // Keeps PaintBox1Paint from drawing, as the pane may ask to be painted before there is a
    // sheet.
    state_.SheetReady = 0;
    Randomize();
    // From here on state_ agrees with the first values of the controls: the count belongs to the
    // chosen item of QPattern, and the number is the "1" that BuildControls wrote.
    state_.ProblemCount = ProblemCountFor(QPattern->ItemIndex());
    state_.PrintNo = StrToInt(PrnNum->Text().toStdString());
    state_.LeftMargin = kDefaultLeftMargin;
    state_.TopOffset = 60;
}

// Runs when a digit field loses the focus, not at each key, so that the user can clear a field and
// type a new digit. A sender that is no EditField gives a null cast and is left alone.
void TForm1::KuhakuCheck(QObject* Sender) {
    auto* field = qobject_cast<EditField*>(Sender);
    if (field != nullptr && field->Text().isEmpty()) field->SetText(QStringLiteral("0"));
}

void TForm1::QStyleClick(QObject*) {
    // Draws the sheet in state_ again in the other form; no new problems are made. Before the
    // first preview there is nothing to redraw, and the choice takes effect with the next drawing.
    if (SheetPreviewed()) DrawPreview();
}

void TForm1::rgWakuClick(QObject*) {
    if (SheetPreviewed()) DrawPreview();
}

void TForm1::DrawPreview() {
    // The answers are switched on for this one drawing. Both ways out set the mark back to 0,
    // because state_ is copied for prints and for new sheets, and a 1 left behind would go along
    // with the copy.
    state_.ShowAnswers = 1;
    try {
        // The drawing object lives to the end of the try block, so it is gone before the answer
        // mark is set back, on an exception as well.
        PaintBox::Drawing drawing(*PaintBox1);
        PaintBox1->Clear();
        // One sheet unit a pixel of the pane; on a scaled screen, its device pixels.
        const QSize device = PaintBox1->DeviceSize();
        MakePrint(PaintBox1->Canvas(), device.width(), device.height(), *choices_, state_);
    } catch (...) {
        state_.ShowAnswers = 0;
        throw;
    }
    state_.ShowAnswers = 0;
}

void TForm1::PreViewBtnClick(QObject*) {
    // Made apart from the sheet shown, which stays (on the pane, for the print buttons) unless
    // the new one may be shown.
    SheetState made = state_;
    // GenerateSheet works on the copy, so a failure or an exception leaves state_, the pane and
    // the buttons as they were. The new sheet needs both enough problems and a clear fail mark to
    // be taken over.
    const int32_t failMark = GenerateSheet(*choices_, made);
    if (made.ProblemCount >= kMinSheetProblems && failMark == kFailMarkClear) {
        // The whole state is replaced before the drawing, since DrawPreview draws from state_, and
        // PaintBox1Paint must later repaint this same sheet.
        state_ = made;
        DrawPreview();
        PrintOutBtn->setEnabled(true);
        BitBtn2->setEnabled(true);
    }
}

void TForm1::PaintBox1Paint(QObject*) {
    // The pane keeps no sheet of its own for this handler: each call draws it anew from state_.
    // That gives the same problems again, because they are made in PreViewBtnClick and not while
    // drawing.
    if (state_.SheetReady == 1 && state_.ProblemCount > 0) DrawPreview();
}

bool TForm1::PrintRunning() const { return worker_->Running(); }

bool TForm1::SheetPreviewed() const {
    // During a print the buttons are off although a sheet is shown, so the state HoldSheetActions
    // saved stands in for them. Without the second half, a change of margin or style during a
    // print would not reach the preview.
    return PrintOutBtn->isEnabled() || (PrintRunning() && printButtonsOn_);
}

// Called in pairs by RunPrint, with true before the work starts and with false after it has ended.
// A second call with true in between would save the buttons as already off, and they would then
// stay off.
void TForm1::HoldSheetActions(bool held) {
    if (held) {
        // Both values must be read before the loops below: these switch the buttons off, and Qt
        // moves the focus away from a control that is disabled.
        printButtonsOn_ = PrintOutBtn->isEnabled();
        focusBefore_ = focusWidget();
    }
    for (QWidget* control : std::initializer_list<QWidget*>{PreViewBtn, QPattern})
        control->setEnabled(!held);
    // At the end the print buttons come back just if they were on before. A class set can be
    // printed with no sheet previewed, and they must then stay off.
    for (QWidget* button : std::initializer_list<QWidget*>{PrintOutBtn, BitBtn2})
        button->setEnabled(!held && printButtonsOn_);
    for (QAction* item : {mnuOpenSettings, mnuClassSet}) item->setEnabled(!held);
    if (held) {
        // Where Qt has put the focus after the disabling. If the focus is still there at the end,
        // the user has not moved it and it may be taken back.
        focusMoved_ = focusWidget();
        return;
    }
    // The focus goes back to the button that was pressed, unless the user moved it meanwhile.
    if (focusBefore_ && focusWidget() == focusMoved_ && focusBefore_->isEnabled())
        focusBefore_->setFocus(Qt::OtherFocusReason);
    focusBefore_ = nullptr;
    focusMoved_ = nullptr;
}

void TForm1::RunPrint(std::function<void()> work, std::function<void()> done, QObject* sender) {
    TPrinter& printer = Printer();
    // Tested from left to right, so the printer is not reserved a second time while a print of
    // this window runs. A throw here comes before any control is held, and there is nothing to
    // undo.
    if (PrintRunning() || !printer.Reserve()) throw PrintJobOpenError();
    HoldSheetActions(true);
    worker_->Start(std::move(work),
                   [this, &printer, done = std::move(done), sender](std::exception_ptr error) {
                       // The printer is released, the progress box removed and the controls
                       // switched on before the outcome is told. A box that `done` or an error
                       // opens therefore meets a window that is ready for work again.
                       printer.Release();
                       progress_.reset();
                       HoldSheetActions(false);
                       FireEvent(
                           [&](QObject*) {
                               // The error is thrown again inside FireEvent, so it takes the same
                               // way as one thrown by a handler of `sender`. `done` is then
                               // skipped, and with it the step to the next sheet number.
                               if (error) std::rethrow_exception(error);
                               done();
                           },
                           sender);
                   });
}

void TForm1::PrintSheet(bool withAnswers) {
    QObject* sender = withAnswers ? static_cast<QObject*>(BitBtn2) : PrintOutBtn;
    // Read at the press of the button, as the number may have been edited since the last print. A
    // text that is no integer throws here, before a question is asked or the printer reserved.
    state_.PrintNo = StrToInt(PrnNum->Text().toStdString());
    if (!MayReplace(withAnswers)) return;
    // What the print draws and delivers, whatever the window does meanwhile.
    struct Snapshot {
        SheetState State;
        FixedChoices Choices;
    };
    // Shared by the two functions below, which outlive this call. Being const, it still holds the
    // number that was printed when the print has ended.
    const auto shot = std::make_shared<const Snapshot>(Snapshot{state_, FixedChoices(*choices_)});
    RunPrint(
        [shot, withAnswers] {
            // PrintPress takes a state it may change, so it gets a copy of its own and the
            // snapshot stays as it was.
            SheetState state = shot->State;
            PrintPress(Printer(), withAnswers, shot->Choices, state);
        },
        [this, shot] {
            // Counts on from the number that was printed, not from what the field holds by now:
            // after a print of No. 5 the field shows 6, even if it was edited meanwhile.
            state_.PrintNo = WrapAdd(shot->State.PrintNo, 1);
            PrnNum->SetText(QString::fromStdString(IntToStr(state_.PrintNo)));
        },
        sender);
}

bool TForm1::MayReplace(bool withAnswers) {
    // Both kinds of print ask this before RunPrint, so a refusal leaves the printer unreserved and
    // the controls untouched. With no file in the way the result is true without a question.
    const QStringList existing = ExistingPdfFiles(Printer(), withAnswers);
    return existing.isEmpty() ||
           CurrentMessageBoxes().Ask(ReplaceFilesQuestion(existing),
                                     QCoreApplication::applicationName().toStdString());
}

void TForm1::PrintOutBtnClick(QObject*) { PrintSheet(false); }

void TForm1::BitBtn2Click(QObject*) { PrintSheet(true); }

PrinterSetupDialog& TForm1::PrinterSetup() {
    // Made at the first use and then kept, so later calls work with the same dialog.
    if (!PrinterSetupDialog1)
        PrinterSetupDialog1 = std::make_unique<PrinterSetupDialog>(Printer(), this);
    return *PrinterSetupDialog1;
}

void TForm1::btnSetPrnClick(QObject*) {
    if (!PrinterSetup().Execute()) return;
    // Must be set before ShowPrintTarget, which renews the caption: SetCaption adds the target to
    // it once this is true. A cancelled dialog leaves both the mark and the texts alone.
    targetChosen_ = true;
    ShowPrintTarget();
}

QString TForm1::PrintTargetText() const {
    const TPrinter& printer = Printer();
    if (printer.PrintsToFile()) return U("PDF ファイル「") + ShownTarget(printer) + U("」");
    const std::optional<QPageLayout>& page = printer.Target().Page;
    QString text = U("プリンタ「") + ShownTarget(printer) + U("」");
    // The page is optional and its size is named after the printer when there is one, giving a
    // text such as プリンタ「…」・A4. A PDF target has returned above and shows no size.
    if (page) text += U("・") + page->pageSize().name();
    return text;
}

void TForm1::ShowPrintTarget() {
    const QString where = U("印刷先: ") + PrintTargetText();
    PrintOutBtn->setToolTip(U("印刷(問題のみ): 問題の用紙を印刷します\n") + where);
    BitBtn2->setToolTip(U("印刷(解答付き): 問題の用紙と解答の用紙を印刷します\n") + where);
    for (QWidget* button : std::initializer_list<QWidget*>{PrintOutBtn, BitBtn2})
        button->setAccessibleDescription(where);
    // Passing the stored base again rebuilds the caption from its two parts, where adding to the
    // present title would pile up one target after another.
    SetCaption(captionBase_);
}

void TForm1::SetCaption(const QString& base) {
    // `base` may be captionBase_ itself, when ShowPrintTarget calls; a QString assigned to itself
    // keeps its text.
    captionBase_ = base;
    setWindowTitle(targetChosen_ ? base + U(" - 印刷先: ") + PrintTargetText() : base);
}

void TForm1::sbLeftMarginChange(QObject*) {
    // Leaves state_ alone: the field's handler, edtLeftMarginChange, takes the number over and
    // redraws.
    edtLeftMargin->SetText(QString::number(sbLeftMargin->Position()));
}

void TForm1::edtLeftMarginChange(QObject*) {
    try {
        // Runs at each change of the text, so also while a number is half typed. A field just
        // emptied holds no integer and gives the default margin for the moment, with no message.
        const int32_t margin = LeftMarginFor(StrToInt(edtLeftMargin->Text().toStdString()));
        state_.LeftMargin = margin;
        sbLeftMargin->SetPosition(margin);
    } catch (...) {
        // A text that is no integer means the default, as one out of range does; so does a
        // failure of what the bar's move ran.
        state_.LeftMargin = kDefaultLeftMargin;
        sbLeftMargin->SetPosition(kDefaultLeftMargin);
    }
    // Outside the try block, so the preview is redrawn with the default too, and an error in the
    // drawing is not taken for a bad margin.
    if (SheetPreviewed()) DrawPreview();
}

void TForm1::sbLineWidthChange(QObject*) {
    edLineW->SetText(QString::number(sbLineWidth->Position()));
}

void TForm1::edLineWChange(QObject*) {
    // Nothing is caught here, unlike in the margin's handler: a text that is no integer throws
    // before the bar moves or the preview is redrawn. The width is also not written to state_, as
    // the margin is.
    const int32_t width = StrToInt(edLineW->Text().toStdString());
    sbLineWidth->SetPosition(LineWidthFor(width));
    if (SheetPreviewed()) DrawPreview();
}

std::array<EditField*, 4> TForm1::BoundFields(DigitPlace place) const {
    const PlaceColumn& column = ColumnOf(place);
    // The order is part of the contract: upper minimum, upper maximum, lower minimum, lower
    // maximum. SetToolTips works out its words from the index.
    return {this->*column.pre1, this->*column.pre2, this->*column.back1, this->*column.back2};
}

RadioGroup* TForm1::CarryGroup(DigitPlace place) const { return this->*ColumnOf(place).kuri; }

// Settings files: the menu of the window's background, drops and the tooltips that say what the
// unlabelled controls are.

namespace {

// The local file a drag carries, when it carries exactly one; empty otherwise.
QString DroppedFile(const QMimeData* data) {
    // An empty result is the callers' sign to refuse the drag. Two files at once give it, as does
    // a link to a web page, since its URL is not a local file.
    if (data == nullptr || !data->hasUrls()) return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return QString();
    return urls.front().toLocalFile();
}

}  // namespace

void TForm1::BuildSettingsMenu() {
    // Needs the controls, as the loop at its end looks for the fields among the window's children.
    // The examples are not added here but by BuildExamplesMenu, at the first opening.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    mnuOpenSettings = PopupMenu1->addAction(U("設定を開く…"));
    mnuOpenSettings->setObjectName(QStringLiteral("mnuOpenSettings"));
    mnuOpenSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuSaveSettings = PopupMenu1->addAction(U("設定を保存…"));
    mnuSaveSettings->setObjectName(QStringLiteral("mnuSaveSettings"));
    mnuSaveSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparator();
    mnuClassSet = PopupMenu1->addAction(U("まとめて印刷…"));
    mnuClassSet->setObjectName(QStringLiteral("mnuClassSet"));
    mnuClassSet->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    for (QAction* item : {mnuOpenSettings, mnuSaveSettings, mnuClassSet}) {
        item->setShortcutContext(Qt::WindowShortcut);
        // Also the window's own, so that the shortcuts work while the menu is closed.
        addAction(item);
    }
    connect(mnuOpenSettings, &QAction::triggered, this, [this] {
        FireEvent([this](QObject* sender) { mnuOpenSettingsClick(sender); }, mnuOpenSettings);
    });
    connect(mnuSaveSettings, &QAction::triggered, this, [this] {
        FireEvent([this](QObject* sender) { mnuSaveSettingsClick(sender); }, mnuSaveSettings);
    });
    connect(mnuClassSet, &QAction::triggered, this, [this] {
        FireEvent([this](QObject* sender) { mnuClassSetClick(sender); }, mnuClassSet);
    });

    // The menu key and Shift+F10 open the menu wherever the focus is, in a field too, whose own
    // menu the mouse still opens.
    auto* menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("settingsMenuKey"));
    menuKey->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    menuKey->setShortcutContext(Qt::WindowShortcut);
    addAction(menuKey);
    // The place is worked out when the key is pressed, as it depends on where the focus is then.
    connect(menuKey, &QAction::triggered, this, [this] { ShowSettingsMenu(KeyboardMenuPos()); });

    setAcceptDrops(true);
    for (EditField* field : findChildren<EditField*>(Qt::FindDirectChildrenOnly)) {
        // A line field accepts drops itself, so a file dropped over one would not reach the
        // window's own drag handlers. With the filter, eventFilter sees the event before the field
        // does.
        field->installEventFilter(this);
        // Every field holds a number: the digit fields, the margin and the line width a few
        // digits, the sheet number perhaps a sign as well.
        field->TakeNumbers(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText |
                           (field == PrnNum ? Qt::ImhPreferNumbers : Qt::ImhDigitsOnly));
    }
}

void TForm1::SetToolTips() {
    const char* operands[] = {"上の数", "下の数"};
    const char* bounds[] = {"最小", "最大"};
    for (const PlaceColumn& column : kColumns) {
        const QString place = U(column.name);
        // BoundFields gives the upper pair and then the lower one, so i / 2 picks the number and i
        // % 2 the bound: i = 2 is the minimum of the lower number.
        const std::array<EditField*, 4> fields = BoundFields(column.place);
        for (size_t i = 0; i < fields.size(); ++i)
            fields[i]->setToolTip(place + U("・") + U(operands[i / 2]) + U("・") +
                                  U(bounds[i % 2]));
        CarryGroup(column.place)->setToolTip(place + U("のくり上がり/くり下がり"));
    }
    Label11->setToolTip(
        U("各位のくり上がり (たし算) / くり下がり (ひき算): あり は必ずする、なし はしない、"
          "混合 はどちらでもよい"));
    MarkCheck->setToolTip(U("記号: たし算 (＋) か ひき算 (－) か"));
    QPattern->setToolTip(
        U("問題数: ３段３列 は 9 問、４段３列 は 12 問、５段３列 は 15 問、６段３列 は 18 問"));
    const QString number = U("プリント番号: 見出しに印刷する番号。印刷のたびに 1 つ増えます");
    Label13->setToolTip(number);
    PrnNum->setToolTip(number);
    QStyle->setToolTip(U("問題形式: 筆算 はたてに並べた形、式 は横書きの式と答えの枠"));
    rgWaku->setToolTip(U("枠: 答えを書く点線の枠を描く (あり) か描かない (なし) か"));
    // Each arg() fills the lowest place marker still left, so the calls must stand in the order
    // minimum, maximum, default.
    const QString margin = U("左余白: 問題の左の余白 (%1～%2、ほかの値は %3)")
                               .arg(kMinLeftMargin)
                               .arg(kMaxLeftMargin)
                               .arg(kDefaultLeftMargin);
    for (QWidget* control : std::initializer_list<QWidget*>{Label15, sbLeftMargin, edtLeftMargin})
        control->setToolTip(margin);
    const QString lineWidth =
        U("枠線の太さ: 答えの枠の線の太さ (%1～%2)").arg(kMinLineWidth).arg(kMaxLineWidth);
    for (QWidget* control : std::initializer_list<QWidget*>{Label16, sbLineWidth, edLineW})
        control->setToolTip(lineWidth);
    btnSetPrn->setToolTip(U("印刷の設定: 使うプリンタと用紙を選びます"));
    // The settings menu has no button of its own: the background and the picture name it.
    const QString menu = U("右クリックで 設定を開く・保存・まとめて印刷・例を開く");
    setToolTip(menu);
    Image1->setToolTip(menu);
    PreViewBtn->setToolTip(U("ﾌﾟﾚﾋﾞｭｰ: 新しい問題を作り、答えと一緒に右に表示します"));
}

void TForm1::OpenSettingsFile(const QString& path) {
    // Kept before the file is read, so that the next dialog starts in this folder even when
    // reading throws.
    settingsFolder_ = QFileInfo(path).absolutePath();
    // Read whole before any control is touched: a file with a fault changes nothing.
    const WindowSettings settings = ReadSettingsFile(path);
    ApplyWindowSettings(*this, settings);
    // Reached when reading and applying have both gone through, so a file that failed does not
    // give the caption its name.
    ShowSettingsFile(path);
}

void TForm1::ShowSettingsFile(const QString& path) {
    // The name is kept as it is, because SaveDialogStart builds a path from it; ShownText changes
    // just the copy for the caption.
    settingsName_ = QFileInfo(path).fileName();
    // A name may hold direction marks or controls, which must not turn the caption round.
    SetCaption(QStringLiteral("Sumivex - ") + ShownText(settingsName_));
}

QString TForm1::DialogFolder() const {
    // Never the folder Qt's dialog remembers from an earlier run: the run starts afresh.
    return settingsFolder_.isEmpty() ? QDir::homePath() : settingsFolder_;
}

namespace {

// Whether a file can be made in `folder`, tried as a save would make it: the rights that count
// are those the program runs with, whoever it is (root among them).
bool MayWriteIn(const QString& folder) {
    // Qt replaces the six X's to get a name that is not in use, so the probe does not touch an
    // existing file. The probe is deleted when the object goes out of scope, and a folder that
    // does not exist gives false.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".sumivex-probe-XXXXXX")));
    return probe.open();
}

}  // namespace

// Picks a path for the save dialog to start from: the last folder if a file can be made there,
// otherwise the documents folder, otherwise the home folder. The last file name is kept in each
// case, so a file opened from a folder without write rights is offered under the same name in the
// documents folder.
QString TForm1::SaveDialogStart() const {
    // The examples' folder, for one, is the system's: a teacher saves her unit elsewhere.
    if (!settingsFolder_.isEmpty() && MayWriteIn(settingsFolder_))
        return QDir(settingsFolder_).filePath(settingsName_);
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QFileInfo(documents).isDir()) documents = QDir::homePath();
    return settingsName_.isEmpty() ? documents : QDir(documents).filePath(settingsName_);
}

void TForm1::BuildExamplesMenu() {
    // The mark is needed beside the pointer: with no units AddExamplesMenu returns null, and
    // mnuExamples alone would have the folder read again at each opening. A property that was
    // never set reads as false.
    if (mnuExamples != nullptr || PopupMenu1->property("examplesRead").toBool()) return;
    PopupMenu1->setProperty("examplesRead", true);
    // Read when the menu first opens, not while the window starts.
    const QList<QAction*> items = PopupMenu1->actions();
    // Finds the action that follows 設定を保存…, which is the separator, so the examples join the upper
    // part of the menu. If nothing followed, null would put them at the end.
    const auto after = std::find(items.begin(), items.end(), mnuSaveSettings);
    QAction* before = after != items.end() && after + 1 != items.end() ? *(after + 1) : nullptr;
    mnuExamples = AddExamplesMenu(
        *PopupMenu1, ReadExampleUnits(ExamplesFolder()),
        [this](const QString& path) {
            // mnuExamples is read through `this` when an item is chosen. By then the assignment
            // around this call has been made, though it has not while the function is being built.
            FireEvent([this, path](QObject*) { OpenSettingsFile(path); }, mnuExamples);
        },
        before);
}

void TForm1::mnuOpenSettingsClick(QObject*) {
    const QString path = CurrentSettingsDialogs().OpenFileName(this, DialogFolder());
    // A cancelled dialog gives an empty path, and neither the settings nor the remembered folder
    // changes.
    if (!path.isEmpty()) OpenSettingsFile(path);
}

void TForm1::mnuSaveSettingsClick(QObject*) {
    // A field that holds no integer is told before a file is asked for.
    const WindowSettings settings = ReadWindowSettings(*this);
    QString start = SaveDialogStart();
    for (;;) {
        const QString path = CurrentSettingsDialogs().SaveFileName(this, start);
        if (path.isEmpty()) return;
        try {
            WriteSettingsFile(path, settings);
        } catch (const SettingsError& e) {
            // Said why, then asked again where to save, from the documents folder with the
            // name given, until a save succeeds or the dialog is cancelled.
            CurrentMessageBoxes().ShowError(
                std::string(e.what()) + "\n別の場所を選んで、もう一度保存してください。",
                QCoreApplication::applicationName().toStdString());
            settingsName_ = QFileInfo(path).fileName();
            // With the folder empty, SaveDialogStart passes over the place that failed and joins
            // the documents folder with the name just given. Both values stay if the next dialog
            // is cancelled, so a later save starts from there as well.
            settingsFolder_.clear();
            start = SaveDialogStart();
            continue;
        }
        settingsFolder_ = QFileInfo(path).absolutePath();
        ShowSettingsFile(path);
        return;
    }
}

void TForm1::mnuClassSetClick(QObject*) {
    TPrinter& printer = Printer();
    // Tested before the dialog, so that no one fills it in for a set that cannot start. RunPrint
    // tests again through Reserve when the set is really to begin.
    if (PrintRunning() || printer.Printing()) throw PrintJobOpenError();
    // A field that holds no integer is told before the dialog opens.
    const int32_t first = StrToInt(PrnNum->Text().toStdString());
    const SheetRecipe recipe = MakeRecipe(*choices_);
    ClassSetRequest start;
    // The number of sheets and the answer choice come from the last set that went ahead; they are
    // stored below, after both the dialog and the question about files have been agreed to.
    start.Sheets = setSheets_;
    start.Answers = setAnswers_;
    start.First = first;
    start.Key = NewSetKey();
    start.Target = ShownTarget(printer);
    const std::optional<ClassSetRequest> request = CurrentClassSetDialogs().Ask(this, start);
    // No request means that the dialog was cancelled. The test comes first, since MayReplace reads
    // the request.
    if (!request || !MayReplace(request->Answers)) return;
    setSheets_ = request->Sheets;
    setAnswers_ = request->Answers;
    // What the set is made of, taken now: the window's controls may change while it prints.
    struct Snapshot {
        // Shared by the work and by what follows it. Unlike the snapshot in PrintSheet it is not
        // const: the work writes Result, and the closing function reads it after the work has
        // ended.
        SheetRecipe Recipe;
        FixedChoices Choices;
        SheetState Like;
        SetOrder Order;
        SetResult Result;
    };
    const auto shot = std::make_shared<Snapshot>(
        Snapshot{recipe, FixedChoices(*choices_), state_, SetOrder{}, SetResult{}});
    shot->Order.First = request->First;
    shot->Order.Sheets = request->Sheets;
    shot->Order.Key = request->Key;
    shot->Order.Answers = request->Answers;

    // Not modal: the window's sheet actions are disabled instead, and a modal progress would
    // run the window's events inside each step it shows.
    progress_ =
        std::make_unique<QProgressDialog>(U("プリントを作っています…"), U("中止"), 0, 1, this);
    // The window is the box's parent, but progress_ owns it: RunPrint resets it when the work
    // ends. Deleting a child takes it off its parent's list, so the window does not delete it a
    // second time.
    progress_->setObjectName(QStringLiteral("ClassSetProgress"));
    progress_->setWindowTitle(U("まとめて印刷"));
    progress_->setMinimumDuration(500);
    // Otherwise QProgressDialog would hide or reset itself when its value reaches the maximum,
    // which is 1 at the start. The box stays until RunPrint removes it.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    // Its first value starts the half second after which it shows, however long the first
    // step takes.
    progress_->setValue(0);
    PrintWorker& worker = *worker_;
    // The work calls this to report a step and learn whether to go on. It goes through the worker
    // instead of touching the box directly, because Qt allows widget calls on the main thread
    // alone. If the box is gone, the answer is false.
    const SetProgress proceed = [this, &worker](int done, int total) {
        return worker.Ask([this, done, total] {
            return progress_ && CurrentClassSetDialogs().Proceed(*progress_, done, total);
        });
    };
    RunPrint(
        [shot, proceed] {
            shot->Result = PressClassSetWithRetry(Printer(), shot->Recipe, shot->Order, false,
                                                  shot->Choices, shot->Like, proceed);
        },
        [this, shot, first] {
            const SetResult& result = shot->Result;
            // Neither a refused nor a stopped set moves the sheet number on. A refusal is told
            // with a sound and its warning; a stop, which the user asked for, ends without a
            // message.
            if (result.outcome == SetResult::Outcome::Refused) {
                choices_->MessageBeep(kInformationBeep);
                choices_->ShowWarning(result.Warning, kShortfallTitle);
                return;
            }
            if (result.outcome == SetResult::Outcome::Stopped) return;
            // `first` is what the field held before the dialog opened. If that was 17 and five
            // sheets were printed from 17, the field now gets 22; state_.PrintNo follows when
            // PrintSheet next reads the field.
            const SetOrder& order = shot->Order;
            const TPrinter& used = Printer();
            // A set of the window's next numbers moves them on; a reprint of earlier sheets (No.17
            // by its key) leaves the window at its next new number.
            if (order.First == first)
                PrnNum->SetText(
                    QString::fromStdString(IntToStr(WrapAdd(order.First, order.Sheets))));
            const QString queue =
                used.QueueName().isEmpty() ? U("デフォルト プリンタ") : used.QueueName();
            std::string text =
                SetMessage(order, SetTargets(used, order, queue), used.PrintsToFile())
                    .toStdString();
            // A finished set can still carry a warning. It goes above the message in the same box,
            // so the user has one box to close.
            if (!result.Warning.empty()) text = result.Warning + "\n" + text;
            CurrentMessageBoxes().ShowInformation(text, "まとめて印刷");
        },
        mnuClassSet);
}

void TForm1::ShowSettingsMenu(const QPoint& globalPos) {
    BuildExamplesMenu();
    // Opening an example is opening a settings file: not while a print holds the sheet.
    if (mnuExamples != nullptr) mnuExamples->menuAction()->setEnabled(mnuOpenSettings->isEnabled());
    // popup() returns at once and the chosen item's handler runs later, so nothing after this call
    // may count on a choice having been made.
    PopupMenu1->popup(globalPos);
}

QPoint TForm1::KeyboardMenuPos() const {
    const QWidget* focus = focusWidget();
    // With no focus in this window the menu opens at the window's centre, otherwise at the centre
    // of the focused control.
    if (focus == nullptr || focus->window() != this) return mapToGlobal(rect().center());
    return focus->mapToGlobal(focus->rect().center());
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // A right click opens the menu at the pointer. When the event comes from the keyboard the
    // pointer may be anywhere, so the place of the focus is used instead.
    ShowSettingsMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                 : KeyboardMenuPos());
    event->accept();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // An event that is not accepted here tells Qt that the window does not take this drag, and no
    // drop follows.
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    OpenDroppedFile(path);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        // Both events are answered, because a field decides anew while the drag moves over it and
        // could turn down a file that was accepted on entry.
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent is derived from QDragMoveEvent, so this cast fits both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Whatever is not a single local file goes on to the field, so dragged text can still
            // be dropped into it.
            if (DroppedFile(drag->mimeData()).isEmpty()) break;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = DroppedFile(drop->mimeData());
            if (path.isEmpty()) break;
            drop->acceptProposedAction();
            OpenDroppedFile(path);
            // True ends the handling here; otherwise the field would also take the drop and insert
            // the file's address as text.
            return true;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::OpenDroppedFile(const QString& path) {
    // The drag's source waits for the drop to end, and opening may show an error box. Opening
    // changes the count, which waits, like 設定を開く…, until a running print has ended.
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            // Tested when the queued call runs, not at the drop, as a print may have started or
            // ended in between. With `this` as the context object, Qt discards the call if the
            // window is destroyed first.
            if (PrintRunning()) return;
            FireEvent([this, path](QObject*) { OpenSettingsFile(path); }, this);
        },
        Qt::QueuedConnection);
}

}  // namespace sumivex
