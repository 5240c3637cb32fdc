// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random use of the real window on a private print service: thousands of key presses,
// clicks and drags on every field, choice, bar and button, with the print queue stopped,
// refusing jobs, deleted and installed again along the way, and every box answered at once.
// After every action the window must still run and keep its invariants, and every job must be
// the one page its press asked for. A failing run prints its seed, how to replay it and a
// shortened sequence of actions that still fails. SUMIVEX_RANDOM_SEED replays one seed in
// every case, SUMIVEX_RANDOM_ACTIONS sets how many actions a case runs.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMetaObject>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/generation/conversion.h"
#include "src/generation/digit_place.h"
#include "src/generation/random.h"
#include "src/generation/sheet_generation.h"
#include "src/printing/printer.h"
#include "src/rendering/painter_surface.h"
#include "src/rendering/sheet_layout.h"
#include "src/text/utf8.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/paint_box.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"
#include "src/ui/window_choices.h"
#include "tests/support/action_replay.h"
#include "tests/support/dice.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/print_service.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/shown_window.h"
#include "tests/support/user_action.h"
#include "tests/support/window_print.h"

// Failure messages show Qt's texts as text.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Failure messages show an image by its size, not its bytes.
static void PrintTo(const QImage& image, std::ostream* out) {
    *out << image.width() << "x" << image.height() << " image";
}

namespace sumivex {
namespace {

using namespace std::chrono_literals;
using testing::PrintedJob;
using testing::PrintService;
using testing::RecordingMessageBoxes;
using Action = testing::UserAction;
using Kind = Action::Kind;
using Edit = Action::Edit;
using testing::Dice;
using testing::Listing;
using testing::Perform;
using testing::RunFailure;

// How many characters `text` shows, as the fields' length limits count them: an emoji is one.
qsizetype Characters(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0) ++count;
    return count;
}

// The seeds of the cases CI runs, one case each, so that ctest -j runs them side by side.
// 2025 and 65535 start without any print queue.
constexpr uint64_t kSeeds[] = {20240611, 7, 31337, 4242, 918273, 55555, 2025, 65535};

// Actions per case: enough to reach printing, every queue change and the edges of the
// bars many times over, few enough for a case to end within seconds.
constexpr int kDefaultActions = 1500;

// How long a failing case may spend shortening its sequence before it reports it.
constexpr auto kShrinkBudget = 90s;

// The places in the order a generation reads their fields: ones first.
constexpr DigitPlace kPlacesOnesFirst[] = {DigitPlace::I, DigitPlace::J, DigitPlace::H,
                                           DigitPlace::S, DigitPlace::M};

// The box texts the print buttons may show.
const std::string kNoDefaultPrinter = "デフォルト プリンタが存在しません.";
const std::string kPrinterNotValid = "選択したプリンタは有効ではありません.";

// Texts that are no digit: blanks, letters, signs, full-width digits and other characters
// outside ASCII, a character outside the basic plane, and the empty text.
const char* const kOddTexts[] = {"",   " ", "  ", "a",  "Z",    "x",   "$",   "+",         "-",
                                 ".",  "%", "１", "２", "１２", "０",  "あ",  "ア",        "ｱ",
                                 "漢", "é", "Ω",  "😀",  "　",   "1e3", "12a", "2147483648"};
// Texts that are integers, or nearly, in the forms the conversion takes.
const char* const kOddNumbers[] = {"0",   "-3",   "+5",         " 8",          "$A",
                                   "x1F", "0x1F", "2147483647", "-2147483648", "007",
                                   "05",  "70",   "71",         "99",          "-0"};

// Whether `text` converts to an integer.
bool IsInteger(const QString& text) {
    try {
        StrToInt(text.toStdString());
        return true;
    } catch (const ConvertError&) {
        return false;
    }
}

// The error box text of a conversion of `text` that fails.
std::string ConversionError(const QString& text) {
    return "'" + text.toStdString() + "' は整数ではありません.";
}

// `value` + 1 as the sheet number goes up: past the largest value it goes round.
int32_t NextNumber(int32_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + 1u);
}

// The print queue as the test has left it.
struct Queue {
    bool exists = true;
    bool accepting = true;
    bool stopped = false;
};

// The names of the 20 digit bound fields, in the order a generation reads them.
std::vector<QString> DigitFieldNames(const TForm1& form) {
    std::vector<QString> names;
    for (DigitPlace place : kPlacesOnesFirst)
        for (EditField* field : form.BoundFields(place)) names.push_back(field->objectName());
    return names;
}

const std::vector<QString> kGroups = {
    QStringLiteral("KuriM"),    QStringLiteral("KuriS"),  QStringLiteral("KuriH"),
    QStringLiteral("KuriJ"),    QStringLiteral("KuriI"),  QStringLiteral("MarkCheck"),
    QStringLiteral("QPattern"), QStringLiteral("QStyle"), QStringLiteral("rgWaku")};

// Draws the actions of a random user, biased so that sheets can be made and printed: junk in a
// digit field is soon typed over, the upper bounds often get a "9" and the carry choices lean
// to "混合".
class RandomUser {
  public:
    explicit RandomUser(uint64_t seed) : dice_(seed) {}

    // The next action for the window as it stands and the queue as it is.
    Action Next(const TForm1& form, const Queue& queue) {
        const int roll = dice_.Below(1000);
        if (roll < 300) return TypeDigit(form);
        if (roll < 350) return TypeNumber(form, QStringLiteral("PrnNum"), 99);
        if (roll < 420) return TypeNumber(form, QStringLiteral("edtLeftMargin"), 80);
        if (roll < 425) return Typed(QStringLiteral("edLineW"), Edit::Replace, Digit());
        if (roll < 465) return Tab();
        if (roll < 595) return ClickItem();
        if (roll < 635) return ItemArrow();
        if (roll < 755) return Bar();
        if (roll < 845) return Clicked(QStringLiteral("PreViewBtn"));
        if (roll < 955)
            return Clicked(dice_.Chance(50) ? QStringLiteral("PrintOutBtn")
                                            : QStringLiteral("BitBtn2"));
        if (roll < 965) return PrintDuringPrint();
        if (roll < 985) return Repaint();
        return QueueChange(queue);
    }

  private:
    // A digit, 0 to 9.
    QString Digit() { return QString::number(dice_.Below(10)); }

    // A text that is no digit.
    const char* OddText() { return kOddTexts[dice_.Below(static_cast<int>(std::size(kOddTexts)))]; }

    // An edit of `control`.
    Action Typed(const QString& control, Edit edit, const QString& text, int count = 0) {
        Action a;
        a.kind = Kind::Type;
        a.control = control;
        a.edit = edit;
        a.text = text;
        a.count = count;
        return a;
    }

    // A click on the button `control`.
    Action Clicked(const QString& control) {
        Action a;
        a.kind = Kind::Click;
        a.control = control;
        return a;
    }

    // An edit of anything at all into `control`.
    Action OddEdit(const QString& control) {
        switch (dice_.Below(7)) {
            case 0:
                return Typed(control, Edit::Backspace, {}, 1 + dice_.Below(3));
            case 1:
                return Typed(control, Edit::Delete, {}, 1 + dice_.Below(3));
            case 2:
                return Typed(control, Edit::Append, U(OddText()));
            case 3:
                return Typed(control, Edit::Prepend, U(OddText()));
            case 4:
                return Typed(control, Edit::Commit, U(OddText()));
            case 5:
                return Typed(control, Edit::Paste, U(OddText()));
            default:
                return Typed(control, Edit::Replace, U(OddText()));
        }
    }

    // An edit of a digit field: mostly a digit, often a "9" in an upper bound, and a field
    // that holds anything else is soon typed over.
    Action TypeDigit(const TForm1& form) {
        const std::vector<QString> names = DigitFieldNames(form);
        std::vector<QString> odd;
        for (const QString& name : names) {
            const QString text = form.findChild<EditField*>(name)->Text();
            if (text.size() != 1 || !text[0].isDigit() || text[0].unicode() > 0x7f)
                odd.push_back(name);
        }
        const bool mend = !odd.empty() && dice_.Chance(60);
        const QString name = mend ? dice_.Pick(odd) : dice_.Pick(names);
        if (!mend && dice_.Chance(10)) return OddEdit(name);
        const bool upper = name.endsWith(QLatin1Char('2'));
        const QString digit = upper && dice_.Chance(50) ? QStringLiteral("9") : Digit();
        return Typed(name, dice_.Chance(10) ? Edit::Commit : Edit::Replace, digit);
    }

    // An edit of the sheet number or margin field, mostly a number below `numbers`.
    Action TypeNumber(const TForm1& form, const QString& name, int numbers) {
        const bool integer = IsInteger(form.findChild<EditField*>(name)->Text());
        const int roll = dice_.Below(100);
        if ((!integer && roll < 70) || roll < 45)
            return Typed(name, Edit::Replace, QString::number(dice_.Below(numbers)));
        if (roll < 60)
            return Typed(name, Edit::Replace,
                         U(kOddNumbers[dice_.Below(static_cast<int>(std::size(kOddNumbers)))]));
        if (roll < 65) return Typed(name, Edit::Append, Digit());
        if (roll < 70) return Typed(name, Edit::Paste, QString::number(dice_.Below(numbers)));
        return OddEdit(name);
    }

    // Tab, or Shift+Tab.
    Action Tab() {
        Action a;
        a.kind = Kind::Tab;
        a.key = dice_.Chance(30) ? Qt::Key_Backtab : Qt::Key_Tab;
        return a;
    }

    // A click on an item of a radio group; the carry choices lean to "混合".
    Action ClickItem() {
        Action a;
        a.kind = Kind::ClickItem;
        a.control = dice_.Pick(kGroups);
        if (a.control.startsWith(QStringLiteral("Kuri"))) {
            const int roll = dice_.Below(100);
            a.count = roll < 60 ? 2 : roll < 85 ? 1 : 0;  // 混合, なし, あり
        } else if (a.control == QStringLiteral("MarkCheck")) {
            a.count = dice_.Chance(70) ? 0 : 1;
        } else if (a.control == QStringLiteral("QPattern")) {
            a.count = dice_.Below(4);
        } else {
            a.count = dice_.Below(2);
        }
        return a;
    }

    // An arrow key on the selected item of a radio group.
    Action ItemArrow() {
        Action a;
        a.kind = Kind::ItemArrow;
        a.control = dice_.Pick(kGroups);
        a.key =
            dice_.Pick(std::vector<Qt::Key>{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right});
        return a;
    }

    // A move of either bar by a key, a click or a drag.
    Action Bar() {
        Action a;
        a.control =
            dice_.Chance(70) ? QStringLiteral("sbLeftMargin") : QStringLiteral("sbLineWidth");
        const int roll = dice_.Below(100);
        if (roll < 40) {
            a.kind = Kind::BarKey;
            a.key = dice_.Pick(std::vector<Qt::Key>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                                    Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                                    Qt::Key_Home, Qt::Key_End});
        } else if (roll < 80) {
            a.kind = Kind::BarClick;
            a.part = dice_.Pick(std::vector<QStyle::SubControl>{
                QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine,
                QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage});
        } else {
            a.kind = Kind::BarDrag;
            a.share = dice_.Below(141) - 20;
        }
        return a;
    }

    // A print press and another one while its job is handed over.
    Action PrintDuringPrint() {
        Action a;
        a.kind = Kind::PrintDuringPrint;
        a.control = dice_.Chance(50) ? QStringLiteral("PrintOutBtn") : QStringLiteral("BitBtn2");
        a.second = dice_.Chance(50) ? QStringLiteral("PrintOutBtn") : QStringLiteral("BitBtn2");
        return a;
    }

    // A repaint of part of the pane, or of all of it.
    Action Repaint() {
        Action a;
        a.kind = Kind::Repaint;
        a.control = QStringLiteral("PaintBox1");
        const int x = dice_.Below(320);
        const int y = dice_.Below(441);
        a.area = QRect(x, y, 1 + dice_.Below(320 - x), 1 + dice_.Below(441 - y));
        if (dice_.Chance(30)) a.area = QRect(0, 0, 320, 441);
        return a;
    }

    // A change of the print queue; a broken queue is soon replaced by a new one.
    Action QueueChange(const Queue& queue) {
        Action a;
        const bool broken = !queue.exists || !queue.accepting || queue.stopped;
        if (!queue.exists || (broken && dice_.Chance(60))) {
            a.kind = Kind::NewQueue;
            return a;
        }
        const int roll = dice_.Below(3);
        a.kind = roll == 0 ? Kind::StopQueue : roll == 1 ? Kind::RejectJobs : Kind::DeleteQueue;
        return a;
    }

    Dice dice_;
};

// The expected result of one print press.
struct Press {
    bool reachesPrinter = false;       // the press got past reading the sheet number
    std::optional<std::string> error;  // the error box, when it fails
    std::optional<int32_t> number;     // the number printed, when it completes
    int jobs = 0;                      // jobs it sends
};

// One job a press must send.
struct NewJob {
    int32_t number = 0;     // the sheet number its heading shows
    bool answers = false;   // the answer sheet, which follows the problem sheet of its press
    bool problems = false;  // the sheet draws at least one problem
};

// What one action must lead to, worked out before it runs.
struct Expected {
    std::vector<std::string> errors;  // the error boxes, in order
    bool mayWarn = false;             // a shortfall warning may come
    bool preview = false;             // the action is a preview press
    std::vector<NewJob> jobs;         // the jobs the action sends, in order
    bool sheetNumberTyped = false;    // the user edits the sheet number field
    std::optional<int32_t> printed;   // the number of the last completed press
    bool binds = false;               // a press makes the printer take up the queue
    bool secondIgnored = false;       // a press lands on a button disabled by a running print
};

// What a run went through, to show that it reached what matters.
struct Tally {
    int previews = 0;       // preview presses
    int previewErrors = 0;  // of them, stopped by a text that is no integer
    int shortfalls = 0;     // of them, cut short with the warning
    int presses = 0;        // print presses on enabled buttons
    int completed = 0;      // of them, completed
    int jobs = 0;           // jobs read back
    int noPrinter = 0;      // presses refused for want of a default printer
    int notValid = 0;       // presses refused by a queue that is gone or refuses jobs
    int busy = 0;           // presses on buttons disabled while a print ran
    int queueChanges = 0;   // queue stopped, refusing, deleted or new

    std::string Describe() const {
        return std::to_string(previews) + " previews (" + std::to_string(previewErrors) +
               " stopped by a text, " + std::to_string(shortfalls) + " cut short), " +
               std::to_string(presses) + " print presses (" + std::to_string(completed) +
               " completed; refused " + std::to_string(noPrinter) + " without a printer, " +
               std::to_string(notValid) + " by the queue; " + std::to_string(busy) +
               " ignored while printing), " + std::to_string(jobs) + " jobs read back, " +
               std::to_string(queueChanges) + " queue changes";
    }
};

// What stood before one action.
struct Before {
    size_t boxes = 0;
    int beeps = 0;
    bool printingOn = false;
    QString sheetNumber;
    int countIndex = 0;
    int formIndex = 0;  // 問題形式
    int gridIndex = 0;  // 枠
    int32_t problemCount = 0;
    QImage pane;
};

// The real window on a private print service, which runs actions and checks after each one.
class Session {
  public:
    Session(uint64_t seed, bool startWithQueue) {
        ResetPrinter();
        service_ = std::make_unique<PrintService>(startWithQueue ? PrintService::Kind::WithQueue
                                                                 : PrintService::Kind::NoQueue);
        queue_.exists = startWithQueue;
        form_ = std::make_unique<TForm1>();
        // The window seeds the program's generator from the clock; a run is replayed from its
        // seed alone.
        RandSeed(seed ^ 0x5EEDF00Dull);
        // Every change of the margin text or the line width redraws a previewed sheet, also
        // one that an action undoes again before it ends.
        marginText_ = form_->edtLeftMargin->Text();
        QObject::connect(form_->edtLeftMargin, &QLineEdit::textChanged, &watch_, [this] {
            // The field's own text, not the signal's: a change handler that sets the text
            // again reaches this slot before the change that ran it. Typing a text over the
            // same text selected is no change.
            const QString text = form_->edtLeftMargin->Text();
            if (text != marginText_) ++marginChanges_;
            marginText_ = text;
        });
        QObject::connect(form_->sbLineWidth, &QScrollBar::valueChanged, &watch_,
                         [this] { ++marginChanges_; });
        shown_ = testing::ShowActive(*form_);
        QApplication::processEvents();
        // The printer asks the print service nothing when it is made: it takes up the default
        // queue at its first print.
        bound_ = false;
        EXPECT_FALSE(Printer().Printing());
    }

    ~Session() {
        form_.reset();
        ResetPrinter();
        service_.reset();
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool Shown() const { return shown_; }
    const TForm1& Form() const { return *form_; }
    const Queue& QueueState() const { return queue_; }
    // What the run has gone through so far.
    const Tally& Counts() const { return tally_; }

    // Runs `action`, then checks the window.
    void Run(const Action& action) {
        const Before before = Snapshot();
        marginChanges_ = 0;
        const Expected expected = Expect(action);
        Execute(action);
        QApplication::processEvents();
        EXPECT_TRUE(testing::WaitForPrint(*form_));
        if (expected.binds) bound_ = true;
        Check(action, before, expected);
        Count(action, before, expected);
    }

  private:
    // What stands before an action, to compare with afterwards.
    Before Snapshot() const {
        Before b;
        b.boxes = boxes_.boxes.size();
        b.beeps = boxes_.beeps;
        b.printingOn = form_->PrintOutBtn->isEnabled();
        b.sheetNumber = form_->PrnNum->Text();
        b.countIndex = form_->QPattern->ItemIndex();
        b.formIndex = form_->QStyle->ItemIndex();
        b.gridIndex = form_->rgWaku->ItemIndex();
        b.problemCount = form_->State().ProblemCount;
        b.pane = Pane();
        return b;
    }

    // Adds what `action` went through to the tally.
    void Count(const Action& action, const Before& before, const Expected& expected) {
        if (expected.preview) {
            ++tally_.previews;
            if (!expected.errors.empty()) ++tally_.previewErrors;
            if (boxes_.beeps > before.beeps) ++tally_.shortfalls;
        }
        if (action.kind == Kind::Click || action.kind == Kind::PrintDuringPrint) {
            if (!expected.preview && before.printingOn) ++tally_.presses;
        }
        if (expected.printed) ++tally_.completed;
        for (const std::string& error : expected.errors) {
            tally_.noPrinter += error == kNoDefaultPrinter;
            tally_.notValid += error == kPrinterNotValid;
        }
        tally_.busy += expected.secondIgnored ? 1 : 0;
        tally_.jobs += static_cast<int>(expected.jobs.size());
        switch (action.kind) {
            case Kind::StopQueue:
            case Kind::RejectJobs:
            case Kind::DeleteQueue:
            case Kind::NewQueue:
                ++tally_.queueChanges;
                break;
            default:
                break;
        }
    }

    // The print button named `name`.
    BitmapButton* Button(const QString& name) const {
        return name == QStringLiteral("BitBtn2") ? form_->BitBtn2 : form_->PrintOutBtn;
    }

    // A press of `button` with the window and the queue as they stand, and with the printer
    // bound to a queue when `bound`.
    Press PredictPress(const BitmapButton& button, bool bound) const {
        Press p;
        if (!button.isEnabled()) return p;
        const QString text = form_->PrnNum->Text();
        if (!IsInteger(text)) {
            p.error = ConversionError(text);
            return p;
        }
        p.reachesPrinter = true;
        // A printer without a queue takes up the default one, when there is one.
        if (!bound && !queue_.exists) {
            p.error = kNoDefaultPrinter;
            return p;
        }
        if (!queue_.exists || !queue_.accepting) {
            p.error = kPrinterNotValid;
            return p;
        }
        p.number = StrToInt(text.toStdString());
        p.jobs = &button == form_->BitBtn2 ? 2 : 1;
        return p;
    }

    // Adds the boxes and jobs of press `p` to `e`.
    void Add(Expected& e, const Press& p) const {
        if (p.reachesPrinter && queue_.exists) e.binds = true;
        if (p.error) e.errors.push_back(*p.error);
        if (p.number) {
            for (int j = 0; j < p.jobs; ++j) e.jobs.push_back({*p.number, j == 1, ProblemsDrawn()});
            e.printed = p.number;
        }
    }

    // Whether a sheet drawn now shows a problem: a full row holds a slot with its texts.
    bool ProblemsDrawn() const {
        const SheetState& state = form_->State();
        const int32_t shown = std::min(3 * (state.ProblemCount / 3), ProblemTable::kSlots);
        for (int k = 1; k <= shown; ++k)
            if (!state.Table[k].FirstText.empty() && !state.Table[k].SecondText.empty())
                return true;
        return false;
    }

    // The error box of a preview press, if its generation stops on a text that is no integer:
    // the sheet number first, then the bound fields place by place from the ones.
    std::optional<std::string> PreviewError() const {
        if (!IsInteger(form_->PrnNum->Text())) return ConversionError(form_->PrnNum->Text());
        for (DigitPlace place : kPlacesOnesFirst) {
            for (EditField* field : form_->BoundFields(place)) {
                // The click moves the focus to the button first, and the field it leaves gets
                // "0" when it is empty.
                const QString text = field->hasFocus() && field->Text().isEmpty()
                                         ? QStringLiteral("0")
                                         : field->Text();
                if (!IsInteger(text)) return ConversionError(text);
            }
        }
        return std::nullopt;
    }

    // What `action` must lead to, with the window and the queue as they stand.
    Expected Expect(const Action& action) const {
        Expected e;
        switch (action.kind) {
            case Kind::Type:
                e.sheetNumberTyped = action.control == QStringLiteral("PrnNum");
                break;
            case Kind::Click:
                if (action.control == QStringLiteral("PreViewBtn")) {
                    e.preview = true;
                    if (const auto error = PreviewError())
                        e.errors.push_back(*error);
                    else
                        e.mayWarn = true;
                } else {
                    Add(e, PredictPress(*Button(action.control), bound_));
                }
                break;
            case Kind::PrintDuringPrint: {
                const Press first = PredictPress(*Button(action.control), bound_);
                if (first.reachesPrinter) {
                    // The first press's print runs on while the second one comes, and has
                    // disabled both buttons: the second press does nothing.
                    e.secondIgnored = true;
                    Add(e, first);
                } else {
                    // The first press is over before the second one comes.
                    Add(e, first);
                    Add(e, PredictPress(*Button(action.second), bound_));
                }
                break;
            }
            default:
                break;
        }
        return e;
    }

    // Does what `action` says: to the window through the mouse and the keyboard, or to the
    // print queue.
    void Execute(const Action& action) {
        switch (action.kind) {
            case Kind::StopQueue:
                service_->StopQueue();
                queue_.stopped = true;
                break;
            case Kind::RejectJobs:
                service_->RejectJobs();
                queue_.accepting = false;
                break;
            case Kind::DeleteQueue:
                service_->DeleteQueue();
                queue_.exists = false;
                break;
            case Kind::NewQueue:
                // The new service is up before the old one ends, so printing never falls back
                // to the system's own service.
                service_ = std::make_unique<PrintService>(PrintService::Kind::WithQueue);
                queue_ = Queue{};
                lastJobId_ = 0;
                break;
            default:
                Perform(*form_, action);
                break;
        }
    }

    RadioGroup& Group(const QString& name) const { return *form_->findChild<RadioGroup*>(name); }

    // The margin a margin field holding `text` gives: its value from 1 to 70, else 15.
    static int32_t MarginFor(const QString& text) {
        if (!IsInteger(text)) return 15;
        const int32_t value = StrToInt(text.toStdString());
        return value >= 1 && value <= 70 ? value : 15;
    }

    // Checks the window after `action`, against what stood before and what was expected.
    void Check(const Action& action, const Before& before, const Expected& expected) {
        TForm1& form = *form_;

        // The program runs: the window is up, nothing modal blocks it and it takes events.
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Form1, &form);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        bool answered = false;
        QMetaObject::invokeMethod(
            &form, [&answered] { answered = true; }, Qt::QueuedConnection);
        QApplication::processEvents();
        EXPECT_TRUE(answered) << "the window handles events";

        EXPECT_FALSE(Printer().Printing()) << "no job is left open";
        EXPECT_EQ(form.State().ShowAnswers, 0);

        // The margin: 1 to 70, the bar's position, and what the field's text gives.
        const int32_t margin = form.State().LeftMargin;
        EXPECT_GE(margin, 1);
        EXPECT_LE(margin, 70);
        EXPECT_EQ(margin, form.sbLeftMargin->Position());
        EXPECT_EQ(margin, MarginFor(form.edtLeftMargin->Text()))
            << "field \"" << form.edtLeftMargin->Text().toStdString() << "\"";
        EXPECT_LE(Characters(form.edtLeftMargin->Text()), 2);
        // The line width: the field shows the bar's position, typing or not.
        EXPECT_GE(form.sbLineWidth->Position(), 1);
        EXPECT_LE(form.sbLineWidth->Position(), 4);
        EXPECT_EQ(form.edLineW->Text(), QString::number(form.sbLineWidth->Position()));

        // A digit field that has lost the focus is never empty, and holds one character at most.
        for (DigitPlace place : kPlacesOnesFirst) {
            for (EditField* field : form.BoundFields(place)) {
                EXPECT_LE(Characters(field->Text()), 1) << field->objectName().toStdString();
                if (!field->hasFocus()) {
                    EXPECT_FALSE(field->Text().isEmpty()) << field->objectName().toStdString();
                }
            }
        }
        for (const QString& name : kGroups)
            EXPECT_GE(Group(name).ItemIndex(), 0) << name.toStdString() << " keeps a selection";

        // The print buttons: enabled together, never disabled again.
        const bool printingOn = form.PrintOutBtn->isEnabled();
        EXPECT_EQ(form.BitBtn2->isEnabled(), printingOn);
        if (before.printingOn) {
            EXPECT_TRUE(printingOn) << "the print buttons went back to disabled";
        }

        // A sheet keeps the count it was made with: only a preview that shows its sheet sets it,
        // whatever the count choice does meanwhile.
        const int32_t count = form.State().ProblemCount;
        const int32_t chosen = 3 * form.QPattern->ItemIndex() + 9;
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 18);
        if (!expected.preview) {
            EXPECT_EQ(count, before.problemCount);
        }

        // The boxes: exactly the errors foreseen, and a shortfall warning only from a preview.
        std::vector<std::string> errors;
        int warnings = 0;
        for (size_t i = before.boxes; i < boxes_.boxes.size(); ++i) {
            const RecordingMessageBoxes::Box& box = boxes_.boxes[i];
            if (box.kind == "error") {
                errors.push_back(box.text);
            } else {
                ++warnings;
                EXPECT_TRUE(expected.mayWarn) << "unexpected warning: " << box.text;
                EXPECT_EQ(box.text, kShortfallText);
                EXPECT_EQ(box.title, kShortfallTitle);
            }
        }
        EXPECT_EQ(errors, expected.errors);
        EXPECT_LE(warnings, 1);
        EXPECT_EQ(boxes_.beeps - before.beeps, warnings) << "a beep before each warning";
        if (expected.preview && expected.errors.empty()) {
            if (warnings == 0) {
                EXPECT_EQ(count, chosen) << "a full sheet";
            } else if (count != before.problemCount) {
                EXPECT_LT(count, chosen) << "a sheet cut short, shown";
            }
            if (printingOn && !before.printingOn) {
                EXPECT_GT(count, 3);
            }
        }

        // The sheet number goes up once for each completed press, and otherwise only the user
        // changes it.
        if (expected.printed) {
            const int32_t next = NextNumber(*expected.printed);
            EXPECT_EQ(form.PrnNum->Text(), QString::fromStdString(IntToStr(next)));
            EXPECT_EQ(form.State().PrintNo, next);
        } else if (!expected.sheetNumberTyped) {
            EXPECT_EQ(form.PrnNum->Text(), before.sheetNumber) << "no press completed";
        }

        CheckPane(action, before, expected);
        CheckNewJobs(expected.jobs);
    }

    // What the pane shows now, in its device pixels.
    QImage Pane() const {
        QImage pane = form_->PaintBox1->Picture().convertToFormat(QImage::Format_RGB32);
        pane.setDevicePixelRatio(1);
        return pane;
    }

    // The pane with nothing drawn on it: the window's background.
    QImage Background() const {
        QImage image(form_->PaintBox1->DeviceSize(), QImage::Format_RGB32);
        image.fill(form_->palette().color(QPalette::Window));
        return image;
    }

    // The pane once the sheet is drawn on it with its answers, as the window stands now.
    QImage Sheet() const {
        QImage image = Background();
        QPainter painter(&image);
        PainterSurface surface(&painter);
        SheetState state = form_->State();
        state.ShowAnswers = 1;
        MakePrint(surface, image.width(), image.height(), form_->Choices(), state);
        return image;
    }

    // The white page of a drawing on the pane. A drawing leaves the pane's last column and row
    // as they were, with what an earlier sheet drew there past the page's edge.
    QRect Page() const {
        return form_->PaintBox1->DeviceRect(QRect(0, 0, kPaneWidth - 1, kPaneHeight - 1));
    }

    // The pane is drawn only when the window system repaints it, when a preview shows its
    // sheet and when the margin or line width changes while printing is on; each drawing
    // shows the sheet as the window stands then.
    void CheckPane(const Action& action, const Before& before, const Expected& expected) {
        const QImage pane = Pane();
        const bool printingOn = form_->PrintOutBtn->isEnabled();
        // The margin, the line width, the form and the grid redraw a previewed sheet at once.
        const bool drawingChanged = marginChanges_ > 0 ||
                                    form_->QStyle->ItemIndex() != before.formIndex ||
                                    form_->rgWaku->ItemIndex() != before.gridIndex;
        if (printingOn && drawingChanged) {
            EXPECT_EQ(pane.copy(Page()), Sheet().copy(Page()))
                << "the sheet redrawn with the new drawing choices";
        } else if (action.kind == Kind::Repaint) {
            const SheetState& state = form_->State();
            const QImage drawn =
                state.SheetReady == 1 && state.ProblemCount > 0 ? Sheet() : Background();
            const QRect area = form_->PaintBox1->DeviceRect(action.area);
            QImage outside = pane;
            QPainter(&outside).drawImage(area, before.pane, area);
            EXPECT_EQ(pane.copy(area), drawn.copy(area)) << "the repainted part";
            EXPECT_EQ(outside, before.pane) << "the rest of the pane stays as it was";
        } else if (expected.preview) {
            if (pane != before.pane) {
                EXPECT_EQ(pane.copy(Page()), Sheet().copy(Page())) << "a preview draws its sheet";
            }
        } else {
            EXPECT_TRUE(pane == before.pane) << "nothing else draws on the pane";
        }
    }

    // The name of job `id` in the queue. Asked for only a few attributes, the service lists a
    // finished job whose attributes it has put away without its name; libcups' own job list
    // asks for more, which makes the service read them back.
    static QString QueueName(int id) {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
        QString name;
        for (int k = 0; k < count; ++k)
            if (jobs[k].id == id && jobs[k].title != nullptr)
                name = QString::fromUtf8(jobs[k].title);
        cupsFreeJobs(count, jobs);
        return name;
    }

    // The jobs that arrived since the last action: as many as the completed presses sent,
    // each one portrait page named "Sumivo" whose heading shows the number of its press, and an
    // answer sheet that shows more than the problem sheet before it when there are problems.
    void CheckNewJobs(const std::vector<NewJob>& expected) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        std::vector<PrintedJob> fresh;
        for (;;) {
            fresh.clear();
            for (const PrintedJob& job : service_->Jobs())
                if (job.id > lastJobId_) fresh.push_back(job);
            const bool documents = std::all_of(fresh.begin(), fresh.end(), [](const PrintedJob& j) {
                return !j.documentPath.isEmpty();
            });
            if ((fresh.size() >= expected.size() && documents) ||
                std::chrono::steady_clock::now() > deadline)
                break;
            QTest::qWait(5);
        }
        for (const PrintedJob& job : fresh) lastJobId_ = std::max(lastJobId_, job.id);
        ASSERT_EQ(fresh.size(), expected.size()) << "new jobs in the queue";
        qsizetype previousCharacters = 0;
        for (size_t i = 0; i < fresh.size(); ++i) {
            const PrintedJob& job = fresh[i];
            SCOPED_TRACE("job " + std::to_string(job.id));
            EXPECT_EQ(QueueName(job.id), QStringLiteral("Sumivo"));
            ASSERT_FALSE(job.documentPath.isEmpty());
            const testing::PdfReader reader(job.documentPath);
            const auto pages = reader.Pages();
            ASSERT_EQ(pages.size(), 1u) << "one page per job";
            EXPECT_LT(pages[0].width, pages[0].height) << "portrait";
            EXPECT_EQ(pages[0].rotation, 0);
            const QStringList words = reader.PageTexts(1);
            EXPECT_EQ(words.filter(U("問題No.")),
                      QStringList{U("問題No.") + QString::number(expected[i].number)});
            // Counted in characters, since the reader may join a written answer to its
            // neighbour into one word.
            qsizetype characters = 0;
            for (const QString& word : words) characters += word.trimmed().size();
            if (expected[i].answers) {
                if (expected[i].problems) {
                    EXPECT_GT(characters, previousCharacters) << "the answers show";
                } else {
                    EXPECT_EQ(characters, previousCharacters) << "no problem, no answer";
                }
            }
            previousCharacters = characters;
        }
    }

    RecordingMessageBoxes boxes_;
    std::unique_ptr<PrintService> service_;
    std::unique_ptr<TForm1> form_;
    Queue queue_;
    bool bound_ = false;  // the printer has taken up a queue
    bool shown_ = false;
    int lastJobId_ = 0;
    Tally tally_;
    QObject watch_;          // the context of the connections that count changes
    int marginChanges_ = 0;  // changes of the margin text and line width in this action
    QString marginText_;     // the margin text as last changed
};

// What a run of a seed is: its seed, whether it starts with a print queue, and its length.
struct Plan {
    uint64_t seed = 0;
    bool startWithQueue = true;
    int actions = kDefaultActions;
};

// The value of the environment variable `name` as a number, if it is set.
std::optional<uint64_t> EnvironmentNumber(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::strtoull(value, nullptr, 0);
}

class RandomUseTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RandomUseTest, EveryActionLeavesTheWindowWorkingAndEveryPressPrintsItsSheet) {
    Plan run;
    run.seed = EnvironmentNumber("SUMIVEX_RANDOM_SEED").value_or(GetParam());
    if (const auto actions = EnvironmentNumber("SUMIVEX_RANDOM_ACTIONS"))
        run.actions = static_cast<int>(*actions);
    Dice start(run.seed);
    run.startWithQueue = !start.Chance(20);
    const std::string replay =
        "SUMIVEX_RANDOM_SEED=" + std::to_string(run.seed) + " SUMIVEX_RANDOM_ACTIONS=";
    SCOPED_TRACE("seed " + std::to_string(run.seed) +
                 (run.startWithQueue ? ", with a print queue" : ", without any print queue"));

    RandomUser user(run.seed);
    std::vector<Action> done;
    Tally tally;
    {
        Session session(run.seed, run.startWithQueue);
        ASSERT_TRUE(session.Shown());
        for (int i = 0; i < run.actions && !HasFailure(); ++i) {
            done.push_back(user.Next(session.Form(), session.QueueState()));
            SCOPED_TRACE("action " + std::to_string(i + 1) + ": " + done.back().Describe());
            session.Run(done.back());
        }
        tally = session.Counts();
    }
    std::cout << "seed " << run.seed << (run.startWithQueue ? "" : ", no queue at first") << ", "
              << done.size() << " actions: " << tally.Describe() << "\n"
              << std::flush;
    if (!HasFailure()) {
        // A run of the fixed seeds that hardly printed would check little of what matters.
        if (run.actions == kDefaultActions && run.seed == GetParam()) {
            EXPECT_GE(tally.completed, 20) << "completed print presses";
            EXPECT_GE(tally.previews - tally.previewErrors - tally.shortfalls, 10)
                << "previews of full sheets";
        }
        return;
    }

    std::cout << "Replay: " << replay << done.size() << "\nThe actions of the run:\n"
              << Listing(done) << std::flush;
    const auto rerun = [&run](const std::vector<Action>& actions) {
        return testing::Replay(
            [&run] { return std::make_unique<Session>(run.seed, run.startWithQueue); }, actions);
    };
    RunFailure again = rerun(done);
    if (again.action < 0) {
        ADD_FAILURE() << "the failure did not come back when the " << done.size()
                      << " actions ran again on a fresh window";
        return;
    }
    const std::vector<Action> shortest = testing::Shrink(rerun, done, again, kShrinkBudget);
    ADD_FAILURE() << "seed " << run.seed << ": " << shortest.size()
                  << " actions that still fail at line " << again.line << ":\n"
                  << Listing(shortest) << "first failure: " << again.message;
}

std::string SeedName(const ::testing::TestParamInfo<uint64_t>& info) {
    return "Seed" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUseTest, ::testing::ValuesIn(kSeeds), SeedName);

}  // namespace
}  // namespace sumivex
