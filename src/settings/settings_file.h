// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

#include "src/settings/window_settings.h"

namespace sumivex {

// The suffix (its media type is application/x-sumivex) and the version of settings files.
inline constexpr const char* kSettingsSuffix = "sumivex";
inline constexpr int kSettingsVersion = 1;
// Larger files are refused without being read.
inline constexpr qint64 kMaxSettingsFileSize = 64 * 1024;

// A settings file that cannot be read or written. what() is the UTF-8 message in Japanese: the
// file, then, where one is at fault, the key and what it must hold.
class SettingsError : public std::runtime_error {
  public:
    SettingsError(const QString& file, const QString& key, const QString& message);
    // The file as it was named.
    const QString& file() const { return file_; }
    // The key at fault ("places.tens.upper.min"), empty when the file as a whole is.
    const QString& key() const { return key_; }

  private:
    QString file_;
    QString key_;
};

// Reads the UTF-8 JSON text `bytes` of the settings file `file`: every key must be there, with
// a value in its range, and no other key. Throws SettingsError naming `file` otherwise.
WindowSettings ParseSettings(const QByteArray& bytes, const QString& file);

// The text of a settings file holding `settings`, which reads back to the same choices. Throws
// SettingsError when a value lies outside what a file may hold.
QByteArray SettingsText(const WindowSettings& settings);

// Reads the settings file at `path`, refusing anything but a regular file of at most
// kMaxSettingsFileSize bytes before reading it. Throws SettingsError.
WindowSettings ReadSettingsFile(const QString& path);

// Writes `settings` to `path` whole (WriteWholeFiles), so that a failed save leaves the old file
// as it was and nothing new. Throws SettingsError naming the file and the reason.
void WriteSettingsFile(const QString& path, const WindowSettings& settings);

}  // namespace sumivex
