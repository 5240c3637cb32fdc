// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "src/generation/carry_mode.h"
#include "src/generation/digit_place.h"
#include "src/generation/operation.h"
#include "src/generation/sheet_state.h"

class QAction;
class QContextMenuEvent;
class QDragEnterEvent;
class QDropEvent;
class QEvent;
class QMenu;
class QObject;
class QPoint;
class QProgressDialog;
class QSize;

namespace sumivex {

class Bevel;
class PrintWorker;
class BitmapButton;
class EditField;
class Image;
class Label;
class PaintBox;
class PrinterSetupDialog;
class PushButton;
class RadioGroup;
class ScrollBar;
class Shape;
class TPrinter;
class WindowChoices;

// The main window: every setting of a sheet, the preview pane and the buttons, each control at
// its fixed place in a client area of 779 × 484 pixels. It owns the run state; the generation
// and the drawing read its controls through its WindowChoices.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // Builds the window and its controls with their defaults, sets Form1 to it, then runs
    // FormCreate. Building runs no change, click or exit handler.
    TForm1();
    ~TForm1() override;

    // The run state of the window: counts, sheet number, margins and the problem table.
    SheetState& State() { return state_; }
    const SheetState& State() const { return state_; }

    // The window's settings and choices as the generation and the drawing read them.
    const WindowChoices& Choices() const { return *choices_; }

    // The four bound fields of `place`, in the order first1, first2, second1, second2.
    std::array<EditField*, 4> BoundFields(DigitPlace place) const;
    // The carry group of `place`.
    RadioGroup* CarryGroup(DigitPlace place) const;

    // Runs once the window is built: sets the outer size and the start values of the run
    // state and seeds the random generator.
    void FormCreate(QObject* Sender);
    // The exit handler of the 20 bound fields: an empty field becomes "0".
    void KuhakuCheck(QObject* Sender);
    // The click handlers of QStyle and rgWaku: a previewed sheet is drawn again at once with the
    // new form or grid, as it will print. The count choice (QPattern) has none: a sheet keeps
    // the count it was made with, and the next preview takes the new one.
    void QStyleClick(QObject* Sender);
    void rgWakuClick(QObject* Sender);

    // Draws the current sheet with its answers on the preview pane at one pixel per sheet
    // unit, at once; ShowAnswers is 1 only while it draws.
    void DrawPreview();
    // The preview button: makes a new sheet and, when it has more than 3 problems and its
    // last problem did not fail, makes it the window's sheet, shows it and enables both print
    // buttons; otherwise the sheet shown before, its pane and the buttons stay as they were.
    void PreViewBtnClick(QObject* Sender);
    // The pane's repaint: draws the window's sheet again once a preview has shown one; before
    // that the pane stays empty.
    void PaintBox1Paint(QObject* Sender);
    // "印刷(問題のみ)": prints the problem sheet as one job, then raises the sheet number.
    void PrintOutBtnClick(QObject* Sender);
    // "印刷(解答付き)": prints the problem sheet and then the answer sheet as two jobs under the
    // same number, then raises the sheet number once.
    void BitBtn2Click(QObject* Sender);
    // Both print buttons and the class set print what the window holds when they are pressed:
    // the sheet (its problems, number, count and operation), its drawing choices and the
    // printer's target are taken as they stand, and the print draws and delivers them on a
    // thread of its own while the window goes on. Until it ends, the actions that would change
    // or print the sheet are disabled: ﾌﾟﾚﾋﾞｭｰ, both print buttons, まとめて印刷…, 設定を開く…
    // (and a dropped file) and 問題数. Its outcome is told once it ends.
    bool PrintRunning() const;
    // "印刷の設定": shows the printer setup dialog. Where its module cannot be loaded, the
    // error box says so and nothing changes; the next press tries again.
    void btnSetPrnClick(QObject* Sender);
    // The printer setup dialog of btnSetPrn, with the Qt printer it shows; made at the first
    // call, which loads the print dialog module and with it Qt Print Support. Throws
    // PrintDialogModuleError, making nothing, when the module cannot be loaded.
    PrinterSetupDialog& PrinterSetup();
    // Where the print buttons print, as the window shows it: the PDF file, or the printer with
    // the paper chosen for it.
    QString PrintTargetText() const;
    // Shows where the print buttons print in their tooltips and accessible descriptions, and in
    // the caption once 印刷の設定 has chosen a target.
    void ShowPrintTarget();
    // Sets the caption to `base` ("Sumivex", or the program with the settings file in use),
    // followed by " - 印刷先: " and PrintTargetText() once 印刷の設定 has chosen a target.
    void SetCaption(const QString& base);

    // The margin bar moved: the margin field shows its position.
    void sbLeftMarginChange(QObject* Sender);
    // The margin field changed: the margin is LeftMarginFor its value (1 to 70, else 15), the bar
    // follows, and a previewed sheet is redrawn. Never fails for the text.
    void edtLeftMarginChange(QObject* Sender);
    // The line-width bar moved: the line-width field shows its position.
    void sbLineWidthChange(QObject* Sender);
    // The line-width field changed: the bar follows and a previewed sheet is redrawn.
    void edLineWChange(QObject* Sender);

    // Settings files.
    // Opens the settings file at `path` into the controls, all or nothing: a file that cannot be
    // read changes no control and throws SettingsError naming the file, the key and what it must
    // hold. The controls are set as the user sets them, so that their handlers run.
    void OpenSettingsFile(const QString& path);
    // "設定を開く…": asks for a settings file, then opens it.
    void mnuOpenSettingsClick(QObject* Sender);
    // "設定を保存…": reads the controls, asks for a file, then saves them to it. A bound field or
    // the sheet number that holds no integer throws ConvertError before a file is asked for,
    // and nothing is written.
    void mnuSaveSettingsClick(QObject* Sender);
    // "まとめて印刷…": asks for a class set (the count, answers, the key) and prints it from the
    // sheet number in PrnNum on, then shows the next free number and what was printed. The
    // pane and the window's sheet stay as they were.
    void mnuClassSetClick(QObject* Sender);
    // Opens the settings menu at `globalPos`, a point of the screen.
    void ShowSettingsMenu(const QPoint& globalPos);

    // The controls, named as the handlers and the drawing know them.
    EditField* PreM1;
    EditField* PreM2;
    EditField* PreS1;
    EditField* PreS2;
    EditField* PreH1;
    EditField* PreH2;
    EditField* PreJ1;
    EditField* PreJ2;
    EditField* PreI1;
    EditField* PreI2;
    EditField* BackM1;
    EditField* BackM2;
    EditField* BackS1;
    EditField* BackS2;
    EditField* BackH1;
    EditField* BackH2;
    EditField* BackJ1;
    EditField* BackJ2;
    EditField* BackI1;
    EditField* BackI2;
    RadioGroup* KuriM;
    RadioGroup* KuriS;
    RadioGroup* KuriH;
    RadioGroup* KuriJ;
    RadioGroup* KuriI;
    Bevel* Bevel1;
    Bevel* Bevel2;
    Bevel* Bevel3;
    Bevel* Bevel4;
    Bevel* Bevel5;
    Bevel* Bevel6;
    Bevel* Bevel7;
    Bevel* Bevel8;
    Bevel* Bevel9;
    Bevel* Bevel10;
    Bevel* Bevel11;
    Bevel* Bevel12;
    Bevel* Bevel13;
    Bevel* Bevel14;
    Label* Label1;
    Label* Label2;
    Label* Label3;
    Label* Label4;
    Label* Label5;
    Label* Label6;
    Label* Label7;
    Label* Label8;
    Label* Label9;
    Label* Label10;
    Label* Label11;
    Label* Label12;
    Label* Label13;
    Label* Label14;
    Label* Label15;
    Label* Label16;
    PaintBox* PaintBox1;
    RadioGroup* MarkCheck;
    Shape* Shape1;
    RadioGroup* QPattern;
    EditField* PrnNum;
    RadioGroup* QStyle;
    RadioGroup* rgWaku;
    ScrollBar* sbLeftMargin;
    EditField* edtLeftMargin;
    ScrollBar* sbLineWidth;
    EditField* edLineW;
    Image* Image1;
    PushButton* btnSetPrn;
    PushButton* PreViewBtn;
    BitmapButton* PrintOutBtn;
    BitmapButton* BitBtn2;
    BitmapButton* BitBtn1;
    // The printer setup dialog of btnSetPrn; made at its first use, like the printer, and null
    // until then.
    std::unique_ptr<PrinterSetupDialog> PrinterSetupDialog1;
    // The settings menu of the window's background, and its two items; both items also work by
    // their shortcuts anywhere in the window.
    QMenu* PopupMenu1;
    QAction* mnuOpenSettings;
    QAction* mnuSaveSettings;
    QAction* mnuClassSet;
    // The submenu 例を開く of the installed example units, made when the menu first opens;
    // null before, and where none are installed.
    QMenu* mnuExamples = nullptr;

  protected:
    // A right click on the background, or the menu key, opens the settings menu.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A settings file dropped on the window opens.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Takes the drop of a file from the edit fields, which would take its name as text.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildSettingsMenu();
    void SetToolTips();
    // The point of the screen where the keyboard opens the settings menu: at the focus.
    QPoint KeyboardMenuPos() const;
    // The folder the file dialogs start in: that of the last settings file of the run, else the
    // home folder.
    QString DialogFolder() const;
    // Where the save dialog starts: the last settings file of the run where its folder may be
    // written, else that file's name in the user's documents folder (the home folder without
    // one), else the documents folder.
    QString SaveDialogStart() const;
    // Shows the settings file at `path` in the caption ("Sumivex - 名前.sumivex").
    void ShowSettingsFile(const QString& path);
    // Adds 例を開く to the settings menu, once, as it first opens.
    void BuildExamplesMenu();
    // Opens `path` once the drop that brought it is over.
    void OpenDroppedFile(const QString& path);
    void BuildControls();
    void BuildDigitGrid();
    void SetTabOrder();
    void ConnectHandlers();
    void SetOuterHeight(int height);
    void SetOuterWidth(int width);
    void CentreOnScreen();
    // Prints the sheet as it stands, with its answer job when `withAnswers`.
    void PrintSheet(bool withAnswers);
    // Whether the PDF files the next print writes (with its answer file, `withAnswers`) may be
    // written: none of them exists, or the user said to replace those that do.
    bool MayReplace(bool withAnswers);
    // Runs `work` as the window's print on its own thread, with the printer held and the sheet's
    // actions disabled; once it has ended, `done` runs here when it succeeded, and its error is
    // shown as `sender`'s otherwise. Throws PrintJobOpenError while the printer is printing.
    void RunPrint(std::function<void()> work, std::function<void()> done, QObject* sender);
    // Disables the sheet's actions while a print runs (`held`) and gives them back after it.
    void HoldSheetActions(bool held);
    // Whether a sheet has been previewed: the print buttons are on, or were when a print began.
    bool SheetPreviewed() const;

    SheetState state_;
    std::unique_ptr<WindowChoices> choices_;
    // The folder of the last settings file opened or saved in this run.
    QString settingsFolder_;
    // The name of the settings file last opened or saved, which the caption shows.
    QString settingsName_;
    // What the class-set dialog was last answered with in this run.
    int32_t setSheets_ = 35;
    bool setAnswers_ = true;
    // The print that runs, and the progress of a class set while it runs.
    std::unique_ptr<PrintWorker> worker_;
    std::unique_ptr<QProgressDialog> progress_;
    // Whether the print buttons were on when the running print began.
    bool printButtonsOn_ = false;
    // The caption before the print target, and whether 印刷の設定 has chosen one (SetCaption).
    QString captionBase_ = QStringLiteral("Sumivex");
    bool targetChosen_ = false;
    // The focus when the running print began, and where disabling its control moved it.
    QPointer<QWidget> focusBefore_;
    QPointer<QWidget> focusMoved_;
};

// The one main window of the run; set before its FormCreate runs.
inline TForm1* Form1 = nullptr;

}  // namespace sumivex
