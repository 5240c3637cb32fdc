// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/settings_controls.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QRadioButton>
#include <QString>
#include <array>
#include <cstdio>
#include <exception>
#include <string>

#include "src/generation/conversion.h"
#include "src/generation/sheet_settings.h"
#include "src/ui/edit_field.h"
#include "src/ui/error_box_text.h"
#include "src/ui/fmain.h"
#include "src/ui/handler_dispatch.h"
#include "src/ui/message_boxes.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"
#include "src/ui/window_choices.h"

namespace sumivex {

namespace {

int IntegerOf(const EditField& field) { return StrToInt(field.Text().toStdString()); }

// Selects item `index` of `group` as a click on it does: the click event runs when the
// selection changes, and a failure of its handler travels on to the caller.
void Choose(RadioGroup& group, int index) {
    QRadioButton* item = group.Items().at(static_cast<size_t>(index));
    RunSetter([item] { item->click(); });
}

}  // namespace

WindowSettings ReadWindowSettings(const TForm1& form) {
    WindowSettings settings;
    // The fields in the order of the Tab key, so that the first wrong one is named.
    for (bool upper : {true, false}) {
        for (DigitPlace place :
             {DigitPlace::M, DigitPlace::S, DigitPlace::H, DigitPlace::J, DigitPlace::I}) {
            const std::array<EditField*, 4> fields = form.BoundFields(place);
            BoundPair& pair = upper ? settings.Place(place).upper : settings.Place(place).lower;
            pair.min = IntegerOf(*fields[upper ? 0 : 2]);
            pair.max = IntegerOf(*fields[upper ? 1 : 3]);
        }
    }
    for (DigitPlace place : kDrawOrder) settings.Place(place).carry = form.Choices().Carry(place);
    settings.operation = form.Choices().SheetOperation();
    settings.count = form.Choices().ProblemCount();
    settings.style = form.Choices().SheetStyle();
    settings.grid = form.Choices().GridOn();
    settings.leftMargin = form.sbLeftMargin->Position();
    settings.lineWidth = form.Choices().LineWidth();
    settings.sheetNumber = IntegerOf(*form.PrnNum);
    return settings;
}

void ApplyWindowSettings(TForm1& form, const WindowSettings& settings) {
    std::exception_ptr first;
    const auto step = [&first](auto&& set) {
        try {
            set();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    };
    for (DigitPlace place : kDrawOrder) {
        const PlaceSettings& p = settings.Place(place);
        const std::array<EditField*, 4> fields = form.BoundFields(place);
        const int values[] = {p.upper.min, p.upper.max, p.lower.min, p.lower.max};
        for (size_t i = 0; i < fields.size(); ++i)
            step([&] { fields[i]->SetText(QString::number(values[i])); });
        step([&] { Choose(*form.CarryGroup(place), CarryItem(p.carry)); });
    }
    step([&] { Choose(*form.MarkCheck, OperationItem(settings.operation)); });
    step([&] { Choose(*form.QPattern, CountItem(settings.count)); });
    step([&] { Choose(*form.QStyle, StyleItem(settings.style)); });
    step([&] { Choose(*form.rgWaku, settings.grid ? 0 : 1); });
    step([&] { form.PrnNum->SetText(QString::number(settings.sheetNumber)); });
    // The line width is set by its bar, the margin by typing it, so that field and bar agree.
    step([&] { form.sbLineWidth->SetPosition(settings.lineWidth); });
    step([&] { form.edtLeftMargin->SetText(QString::number(settings.leftMargin)); });
    if (first) std::rethrow_exception(first);
}

void OpenSettingsAtStart(TForm1& form, const QString& path) {
    try {
        form.OpenSettingsFile(path);
    } catch (const std::exception& error) {
        const std::string text = ErrorBoxText(error.what());
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     text.c_str());
        // Shown once the window is up, so that the box stands over it.
        QMetaObject::invokeMethod(
            &form,
            [text] {
                CurrentMessageBoxes().ShowError(text,
                                                QCoreApplication::applicationName().toStdString());
            },
            Qt::QueuedConnection);
    }
}

}  // namespace sumivex
