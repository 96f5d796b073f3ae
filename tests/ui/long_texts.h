// Texts of a million characters, the same on every run, for the tests and benchmarks of very
// long input.
#pragma once

#include <QString>
#include <random>

constexpr qsizetype kMillion = 1'000'000;

// Digits that look like no pattern, the same on every run.
inline QString RandomDigits(qsizetype count) {
    std::mt19937 engine(20240229u);
    std::uniform_int_distribution<int> digit(0, 9);
    QString digits(count, QChar('0'));
    for (QChar& c : digits) c = QChar('0' + digit(engine));
    return digits;
}
