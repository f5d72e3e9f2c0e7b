#pragma once
// What every fuzz target shares: a check that stops the run on a broken invariant (libFuzzer
// keeps the input as a crash; the regression replay fails), and the entry point.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                                   \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

// Like FUZZ_CHECK, printing the two texts when they differ.
#define FUZZ_CHECK_EQUAL(a, b)                                                              \
    do {                                                                                    \
        if (!((a) == (b))) {                                                                \
            std::fprintf(stderr, "%s:%d: invariant broken: %s == %s\n  left:  %s\n  right: %s\n", \
                         __FILE__, __LINE__, #a, #b, tramoline::fuzz::Show(a).c_str(),      \
                         tramoline::fuzz::Show(b).c_str());                                 \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

#include <string>

namespace tramoline::fuzz {

inline std::string Show(const QString& s)
{
    const QString shown = s.size() > 300 ? s.left(300) + QStringLiteral("...") : s;
    return shown.toUtf8().toStdString();
}
inline std::string Show(const QStringList& l)
{
    return "[" + std::to_string(l.size()) + " lines] " +
           Show(l.mid(0, 40).join(QStringLiteral(" | ")));
}
template <typename T>
std::string Show(const T& v)
{
    return std::to_string(v);
}

}  // namespace tramoline::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
