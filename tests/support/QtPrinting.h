#pragma once

#include <QString>

#include <ostream>

/// Shows a QString as its text in test failure messages (GoogleTest finds it beside QString).
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
