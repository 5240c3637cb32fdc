// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPageLayout>
#include <QPointF>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;

namespace sumivex {
struct SetSheet;
class SheetChoices;
struct SheetState;
struct WindowSettings;
}  // namespace sumivex

namespace sumivex::bench {

// A font as the floor asks Qt for it: the family by the name Qt knows it under, a whole pixel
// size, full hinting.
struct ScriptFont {
    QString Family;
    int PixelSize = 0;
    bool Underline = false;
    friend bool operator==(const ScriptFont&, const ScriptFont&) = default;
};

// One drawing of a page in plain QPainter terms: a fillRect, a drawText at a baseline, or one
// drawLines call of dashed strokes.
struct ScriptStep {
    enum class Kind { Fill, Text, Lines };
    Kind What = Kind::Fill;
    QColor Color;               // of the fill, the glyphs or the strokes
    QRect Rect;                 // Fill: the pixels filled
    QPointF Origin;             // Text: where its baseline starts
    int Font = 0;               // Text: its font among the script's
    QString Text;               // Text
    std::vector<QLineF> Lines;  // Lines: the strokes, one subpath each
    int Dash = 1;               // Lines: the length of a dash, and of the gap after it
    friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};

// One job: a PDF document of a page for each list of steps.
struct ScriptJob {
    std::vector<std::vector<ScriptStep>> Pages;
    friend bool operator==(const ScriptJob&, const ScriptJob&) = default;
};

// What the press draws for a class set, as a bare program would draw it: the documents' page
// layout, resolution and metadata, the fonts, and the jobs (the problems, then the answers).
struct SetScript {
    QPageLayout Page;
    int Resolution = 300;
    QString Title;
    QString Creator;
    std::vector<ScriptFont> Fonts;
    std::vector<ScriptJob> Jobs;
    friend bool operator==(const SetScript&, const SetScript&) = default;
};

// What the presses of class sets on one printer draw, set after set, at `resolution` on pages
// of `page`: the calls of the sheet drawing, taken on a surface that measures as the printer's
// does and that keeps its font, pen and brush from page to page and set to set as the
// printer's page surface does, turned into the fills, texts and dashed strokes that surface
// makes of them. Needs a QGuiApplication.
class SetRecorder {
  public:
    SetRecorder(const QPageLayout& page, int resolution);
    ~SetRecorder();
    SetRecorder(const SetRecorder&) = delete;
    SetRecorder& operator=(const SetRecorder&) = delete;

    // What PrintSet draws for `sheets` (their problem job, and their answer job `withAnswers`)
    // with `choices` on a state that starts as `like`, under the set's `note`.
    SetScript Record(const std::vector<SetSheet>& sheets, bool withAnswers,
                     const SheetChoices& choices, const SheetState& like, const QString& note);

  private:
    struct Surface;
    QPageLayout page_;
    int resolution_;
    std::unique_ptr<Surface> surface_;
};

// What `sumivex SETTINGS --sheets N --key KEY [--answers] --pdf FILE` draws, SETTINGS holding
// `settings`: the set of `sheets` sheets under `key` from the settings' sheet number on, on
// the pages of a PDF file. Throws std::runtime_error when the settings make no such set.
SetScript RecordCommandScript(const WindowSettings& settings, int32_t sheets, uint64_t key,
                              bool withAnswers);

// The floor's fonts of `script`, made once and drawn with from then on.
std::vector<QFont> ScriptFonts(const SetScript& script);

// The floor: the PDF document of `job` drawn with plain calls, a QPdfWriter into a buffer
// laid out as `script` says and a QPainter that fills, draws texts and strokes dashed lines
// with `fonts` (ScriptFonts). Empty when the writer refuses.
QByteArray DrawScriptJob(const SetScript& script, const ScriptJob& job,
                         const std::vector<QFont>& fonts);

// Writes `script` to `device`; false when it could not be written.
bool WriteSetScript(const SetScript& script, QIODevice& device);
// The script that WriteSetScript wrote to `device`; throws std::runtime_error when it holds none.
SetScript ReadSetScript(QIODevice& device);

}  // namespace sumivex::bench
