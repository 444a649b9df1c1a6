#pragma once

#include "platform/core/Format.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>

#include <vector>

// Formats a catalogue text with one sample argument per placeholder: "x<i>"
// for a text and i + 1 for an integer, i being the argument's index. Raises
// the formatting routine's error when the placeholders do not fit together.
inline QString FormatWithSampleArgs(const QString &AText)
{
    static const QRegularExpression placeholder(QStringLiteral("%(?:(\\d+):)?([a-z%])"));
    std::vector<QChar> types;
    int next = 0;
    for (auto it = placeholder.globalMatch(AText); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QChar type = m.captured(2).at(0);
        if (type == QLatin1Char('%'))
            continue;
        const int index = m.captured(1).isEmpty() ? next : m.captured(1).toInt();
        next = index + 1;
        if (index >= int(types.size()))
            types.resize(index + 1, QLatin1Char('s'));
        types[index] = type;
    }
    std::vector<TVarRec> args;
    for (int i = 0; i < int(types.size()); ++i) {
        if (types[i] == QLatin1Char('d'))
            args.emplace_back(i + 1);
        else
            args.emplace_back(QStringLiteral("x%1").arg(i));
    }
    return Format(AText, args.data(), int(args.size()), TFormatSettings::Invariant());
}
