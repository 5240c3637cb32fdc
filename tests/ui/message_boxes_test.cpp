// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/message_boxes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "src/generation/digit_place.h"
#include "src/generation/sheet_generation.h"
#include "src/text/utf8.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/push_button.h"
#include "tests/support/modal_box_reader.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/shown_window.h"

namespace sumivex {
namespace {

using testing::RecordingMessageBoxes;
using testing::SeenBox;
using testing::ShowAndRead;

// The conversion error's message for `text`, as the error box is given it: the text shown as
// every message shows a value.
QString ConversionBoxText(const QString& text) {
    // The opening quote is added here and the closing one belongs to the literal, so the value
    // stands between them. ShownText changes what cannot be shown as it is: a line break in the
    // value comes out as a backslash and an "n".
    return QLatin1Char('\'') + ShownText(text) + U("' は整数ではありません.");
}

// The resident memory of this process in bytes.
long long ResidentBytes() {
    // The first two numbers of statm are the total and the resident size, both counted in pages,
    // hence the product with the page size. If the file cannot be read both stay 0, the growth
    // never passes its limit, and only the time limit of the guard is left.
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Ends the test process with a message when the code under test runs or allocates without end
// while this object lives: a box that reads "/dev/zero" as a picture never returns to the test.
class RunawayGuard {
  public:
    // The baseline is read before the thread starts, so the guard measures growth since its own
    // construction and not what the process already held.
    RunawayGuard() : baseline_(ResidentBytes()), watcher_([this] { Watch(); }) {}
    ~RunawayGuard() {
        {
            // The flag changes under the mutex, so the watcher cannot test it, miss the
            // notification and then go to sleep. The lock is released before the join, because the
            // watcher needs the mutex to leave its wait.
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        // The thread uses the members of this object, so it has to end before they are destroyed.
        watcher_.join();
    }
    RunawayGuard(const RunawayGuard&) = delete;
    RunawayGuard& operator=(const RunawayGuard&) = delete;

  private:
    static constexpr auto kTimeLimit = std::chrono::seconds(60);
    static constexpr long long kGrowthLimit = 1LL << 30;

    void Watch() {
        const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
        std::unique_lock<std::mutex> lock(mutex_);
        // wait_for gives back the value of the predicate: true once the destructor has set done_,
        // which ends the loop, and false after 20 ms without it, which leads to one more check of
        // time and memory. The mutex is free while the thread waits.
        while (!wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return done_; })) {
            const char* why = nullptr;
            if (std::chrono::steady_clock::now() > deadline) why = "ran for a minute";
            // When both limits are passed at one check, the memory message replaces the one about
            // time.
            if (ResidentBytes() - baseline_ > kGrowthLimit) why = "took a gigabyte of memory";
            if (why == nullptr) continue;
            std::fprintf(stderr, "the code under test %s without end\n", why);
            std::fflush(stderr);
            // The test's own thread is stuck in the code under test and cannot be unwound, so the
            // process ends at once, without destructors or exit handlers. That is why the message
            // is flushed first.
            std::_Exit(EXIT_FAILURE);
        }
    }

    const long long baseline_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    // Declared last because members are initialised in this order: the thread starts running Watch
    // at once and needs the mutex, the condition variable, the flag and the baseline ready.
    std::thread watcher_;
};

// A colour that no box draws of its own, and a picture of it in a file.
const QColor kPictureColour(17, 235, 129);

// Returns an empty path when the picture cannot be saved, which callers check. The file goes away
// with `dir`, so the directory must outlive every use of the path.
QString WritePicture(const QTemporaryDir& dir) {
    QImage picture(48, 48, QImage::Format_RGB32);
    picture.fill(kPictureColour);
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    return picture.save(path, "PNG") ? path : QString();
}

// Counts exact matches only. Both sides go through rgb(), which leaves the alpha channel out of
// the comparison.
int CountColour(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb()) ++count;
    return count;
}

// Texts that Qt would take as markup, one of them naming `picture`.
std::vector<QString> MarkupTexts(const QString& picture) {
    // The order matters: the markup test takes entry 1, the one naming the picture, for its rich
    // text label. The entry with "/dev/zero" would be read without end if it were loaded, so tests
    // showing these texts hold a RunawayGuard.
    return {
        QStringLiteral("<b>12</b>"),
        QStringLiteral("<b>12</b><img src=\"%1\">").arg(picture),
        QStringLiteral("<img src=\"/dev/zero\">"),
        QStringLiteral("<a href=\"https://example.org/\">1</a>&amp;<br>2"),
        QStringLiteral("<html><body><h1>1</h1></body></html>"),
    };
}

// What a box showed of a long `text` it was given, cut in the middle: its start, "…" and its
// end, cut between whole characters, the box with its button on the screen.
void ExpectCutInTheMiddleOnTheScreen(const SeenBox& seen, const QString& text) {
    // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_TRUE(seen.available.contains(seen.frame))
        << "box at " << seen.frame.y() << " height " << seen.frame.height();
    EXPECT_TRUE(seen.available.contains(seen.button));
    EXPECT_TRUE(seen.buttonUnderItsMiddle);
    EXPECT_TRUE(seen.closedByClick);

    const QString ellipsis(QChar(0x2026));
    // This count works because the texts passed in hold no ellipsis of their own.
    ASSERT_EQ(seen.shown.count(ellipsis), 1) << "one cut";
    const qsizetype cut = seen.shown.indexOf(ellipsis);
    const QString start = seen.shown.left(cut);
    // The ellipsis is a single UTF-16 unit, so the end begins one position after it.
    const QString end = seen.shown.mid(cut + 1);
    EXPECT_TRUE(text.startsWith(start));
    EXPECT_TRUE(text.endsWith(end));
    // An empty string would pass the startsWith and endsWith checks, so both pieces need a least
    // length, here in UTF-16 units.
    EXPECT_GE(start.size(), 20) << "the start of the text is kept";
    EXPECT_GE(end.size(), 20) << "the end of the text is kept";
    // The boundaries are looked up in the whole text, because the end of a separated piece always
    // counts as a boundary and would hide a cut through a character.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(start.size());
    EXPECT_TRUE(characters.isAtBoundary()) << "the start ends with a whole character";
    // The end piece is a suffix of the text, so it starts at the text's size less its own: a piece
    // of 30 units from a text of 1000 starts at 970.
    characters.setPosition(text.size() - end.size());
    EXPECT_TRUE(characters.isAtBoundary()) << "the end starts with a whole character";
}

TEST(MessageBoxes, TheErrorBoxHasTheErrorIconAndOneOkButton) {
    const SeenBox seen = ShowAndRead(
        [] { CurrentMessageBoxes().ShowError("'abc' は整数ではありません.", "sumivex"); });
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.title, QStringLiteral("sumivex"));
    EXPECT_EQ(seen.text, QString::fromUtf8("'abc' は整数ではありません."));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.closedByClick);
}

TEST(MessageBoxes, TheWarningBoxIsCentredOnTheScreenWithOneOkButton) {
    const SeenBox seen = ShowAndRead([] {
        CurrentMessageBoxes().ShowWarning("今の条件では、指定された問題数が確保できません。",
                                          "警告");
    });
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.title, QString::fromUtf8("警告"));
    EXPECT_EQ(seen.text, QString::fromUtf8("今の条件では、指定された問題数が確保できません。"));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(seen.modal);
    const QPoint screen = QApplication::primaryScreen()->availableGeometry().center();
    // manhattanLength adds the horizontal and vertical distances: a box off by 2 and 2 pixels
    // passes, one off by 3 and 2 does not.
    EXPECT_LE((seen.centre - screen).manhattanLength(), 4);
}

TEST(MessageBoxes, BoxesShowMarkupAsTheTextItIs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = WritePicture(dir);
    ASSERT_FALSE(picture.isEmpty());
    {
        // Read as markup, the picture shows, and in its colour.
        QLabel markup;
        markup.setTextFormat(Qt::RichText);
        markup.setText(MarkupTexts(picture)[1]);
        markup.adjustSize();
        // This is the control for the zero counts below: it shows that the file loads and that
        // CountColour finds its colour in a grabbed widget. Without it, a picture that could never
        // load would pass as one that was not loaded.
        ASSERT_GE(CountColour(markup.grab().toImage(), kPictureColour), 48 * 48);
    }
    const RunawayGuard guard;
    using Show = void (MessageBoxes::*)(const std::string&, const std::string&);
    // Both methods have the same signature, so one member pointer runs the five texts through each
    // of them, ten boxes in all.
    for (Show show : {&MessageBoxes::ShowError, &MessageBoxes::ShowWarning}) {
        for (const QString& markup : MarkupTexts(picture)) {
            SCOPED_TRACE(qPrintable(markup));
            const QString text = ConversionBoxText(markup);
            const SeenBox seen =
                ShowAndRead([&] { (CurrentMessageBoxes().*show)(text.toStdString(), "sumivex"); });
            ASSERT_TRUE(seen.found);
            EXPECT_EQ(seen.format, Qt::PlainText);
            EXPECT_EQ(seen.shown, text);
            EXPECT_EQ(CountColour(seen.picture, kPictureColour), 0) << "no picture was loaded";
        }
    }
}

TEST(MessageBoxes, ATextTooLongForTheScreenIsCutInTheMiddle) {
    struct Case {
        const char* name;
        QString unit;  // repeated to make the text
        int repeats;
    };
    // The units differ in what a careless cut would split. Each emoji of the third is a surrogate
    // pair, the fourth is one character of three UTF-16 units, and the last holds two characters
    // of 4 and 8 units, joined from several code points.
    const Case cases[] = {
        {"a hundred kilobytes of lines", QStringLiteral("line 0123456789\n"), 6400},
        {"one line without a break", QStringLiteral("1234567890"), 3277},
        {"characters outside the Basic Multilingual Plane", U("😀𠮷"), 8000},
        {"letters with combining marks", U("e\u0301\u0323"), 10000},
        {"emoji sequences", U("👍🏽👨‍👩‍👧"), 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = ConversionBoxText(c.unit.repeated(c.repeats));
        const SeenBox seen =
            ShowAndRead([&] { CurrentMessageBoxes().ShowError(text.toStdString(), "sumivex"); });
        ExpectCutInTheMiddleOnTheScreen(seen, text);
        EXPECT_TRUE(seen.shown.endsWith(U("は整数ではありません.")))
            << "the message ends as it did";
    }
}

// Boxes installed by a scope serve while it lives; a scope inside another gives the outer ones
// back when it ends, and the last one the Qt boxes.
TEST(MessageBoxes, AScopeInstallsItsBoxesWhileItLives) {
    // Taken before any recorder exists, so that the address can be compared once both scopes have
    // ended.
    MessageBoxes& qtBoxes = CurrentMessageBoxes();
    {
        RecordingMessageBoxes outer;
        EXPECT_EQ(&CurrentMessageBoxes(), &outer);
        {
            RecordingMessageBoxes inner;
            EXPECT_EQ(&CurrentMessageBoxes(), &inner);
        }
        EXPECT_EQ(&CurrentMessageBoxes(), &outer) << "the outer boxes are back";
    }
    EXPECT_EQ(&CurrentMessageBoxes(), &qtBoxes);
    // Without a recorder the real boxes show again.
    const SeenBox seen = ShowAndRead([] { CurrentMessageBoxes().ShowError("z", "t"); });
    EXPECT_TRUE(seen.found);
}

// The real window with the real boxes: what the user types reaches a box as it was typed.
class WindowBoxesTest : public testing::ShownWindowTest {
  protected:
    void TearDown() override {
        // The clipboard belongs to the application and not to the window, so a pasted text would
        // otherwise still be there for later tests.
        QApplication::clipboard()->clear();
        ShownWindowTest::TearDown();
    }

    // Replaces the text of `field` by `text` as typed at the keyboard in one key press, as an
    // input method sends a character outside the Basic Multilingual Plane.
    static void Type(EditField* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        // The key code is 0 and the field works from the event's text alone. Both halves of a
        // surrogate pair arrive in this one event, where typing unit by unit would send them
        // apart. sendEvent does not take ownership, so the events can live on the stack.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QApplication::sendEvent(field, &release);
    }

    // Replaces the text of `field` by `text` through the clipboard.
    static void Paste(EditField* field, const QString& text) {
        QApplication::clipboard()->setText(text);
        field->setFocus();
        // With everything selected, the paste replaces the old text instead of adding to it. The
        // field's own length limit applies to what arrives.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    static SeenBox Press(QWidget* button) {
        // When the click opens no box, `found` is false in the result, which PreviewASheet relies
        // on.
        return ShowAndRead([button] { QTest::mouseClick(button, Qt::LeftButton); });
    }

    // Previews a sheet, which enables the print buttons.
    void PreviewASheet() {
        // With the fields as the window starts, a preview brings up the shortfall warning; these
        // two values let the sheet be made without a box.
        form_->PreI2->SetText(QStringLiteral("9"));
        form_->BackI2->SetText(QStringLiteral("9"));
        const SeenBox seen = Press(form_->PreViewBtn);
        ASSERT_FALSE(seen.found) << qPrintable(seen.text);
        ASSERT_TRUE(form_->PrintOutBtn->isEnabled());
    }

    std::vector<EditField*> TextFields() const {
        std::vector<EditField*> fields;
        for (DigitPlace place : kDrawOrder)
            for (EditField* field : form_->BoundFields(place)) fields.push_back(field);
        fields.push_back(form_->PrnNum);
        return fields;
    }
};

TEST_F(WindowBoxesTest, EveryFieldKeepsACharacterOutsideTheBmpWholeAndTheBoxQuotesIt) {
    const QString emoji = U("😀");
    // One character to the user, two UTF-16 units in the string.
    ASSERT_EQ(emoji.size(), 2);
    const std::vector<EditField*> fields = TextFields();
    // The fields bound to digit places make up 20 of these, and PrnNum is the last. The count
    // keeps the loop from passing over a short or empty list.
    ASSERT_EQ(fields.size(), 21u);
    for (EditField* field : fields) {
        SCOPED_TRACE(qPrintable(field->objectName()));
        const QString before = field->Text();
        Type(field, emoji);
        EXPECT_EQ(field->Text(), emoji);
        // A limit of 1 still admits the two units of the emoji. The next key press comes without a
        // selection, so it would append, and neither the character nor half of it may get in.
        if (field->maxLength() == 1) {
            QKeyEvent more(QEvent::KeyPress, 0, Qt::NoModifier, U("😃"));
            QApplication::sendEvent(field, &more);
            EXPECT_EQ(field->Text(), emoji) << "a second character is refused whole";
        }
        const SeenBox seen = Press(form_->PreViewBtn);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.shown, ConversionBoxText(emoji));
        // Every field gets the same emoji, so one left behind could raise the expected box in
        // place of the field tested next.
        field->SetText(before);
    }
}

TEST_F(WindowBoxesTest, TheSheetNumberReachesTheBoxAsItWasTyped) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = WritePicture(dir);
    ASSERT_FALSE(picture.isEmpty());
    // Needed before the loop, since the print button takes clicks only after a preview has
    // succeeded. It must also stay enabled through the failing previews of the first round.
    PreviewASheet();
    const RunawayGuard guard;
    for (QWidget* button :
         {static_cast<QWidget*>(form_->PreViewBtn), static_cast<QWidget*>(form_->PrintOutBtn)}) {
        SCOPED_TRACE(qPrintable(button->objectName()));
        for (const QString& markup : MarkupTexts(picture)) {
            SCOPED_TRACE(qPrintable(markup));
            Paste(form_->PrnNum, markup);
            // Makes sure the field kept the markup unchanged, so that a difference in the box
            // comes from the box.
            ASSERT_EQ(form_->PrnNum->Text(), markup);
            const SeenBox seen = Press(button);
            ASSERT_TRUE(seen.found);
            EXPECT_EQ(seen.format, Qt::PlainText);
            EXPECT_EQ(seen.shown, ConversionBoxText(markup));
            EXPECT_EQ(CountColour(seen.picture, kPictureColour), 0) << "no picture was loaded";
        }
    }
}

TEST_F(WindowBoxesTest, AHundredKilobytePasteGivesABoxOnTheScreen) {
    const QString pasted = QStringLiteral("sheet 0123456789\n").repeated(6000);
    ASSERT_GE(pasted.toUtf8().size(), 100000);
    Paste(form_->PrnNum, pasted);
    // Each line has 17 characters, so 6000 of them make 102000. The limit of 32767 keeps 1927
    // whole lines, 32759 characters, and 8 more: "sheet 01", the ending checked below.
    EXPECT_EQ(form_->PrnNum->Text(), pasted.left(32767)) << "the field's limit";
    // Built from what the field kept, not from what was pasted, because the box quotes the field.
    const QString text = ConversionBoxText(form_->PrnNum->Text());
    const SeenBox seen = Press(form_->PreViewBtn);
    ExpectCutInTheMiddleOnTheScreen(seen, text);
    EXPECT_TRUE(seen.shown.startsWith(QStringLiteral("'sheet 0123456789\\nsheet 0123456789\\n")))
        << "the line breaks shown, not applied";
    EXPECT_TRUE(seen.shown.endsWith(U("sheet 01' は整数ではありません.")));
}

TEST_F(WindowBoxesTest, TheShortfallWarningIsPlainText) {
    // The window is left as it starts, without the values PreviewASheet sets, and that is what
    // brings up the warning.
    const SeenBox seen = Press(form_->PreViewBtn);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.shown, U(kShortfallText));
    EXPECT_EQ(seen.title, U(kShortfallTitle));
}

}  // namespace
}  // namespace sumivex
