#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest show Qt texts readably in failure messages (found by argument-dependent lookup).
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
