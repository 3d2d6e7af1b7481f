/*
 * Table-driven check of ApplicationErrorText: a full stop is appended only when the last character
 * sorts after '.'. So "Disk full", "Error 5", "C:/" and "Mü" each gain one, messages ending in
 * '.', '!', ')' or '-' are left alone, and an empty message stays empty.
 */
#include "Desktop.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

struct ErrorTextCase {
    QString message;
    QString shown;
};

// Prints only the message, so a failing case is named by its input.
void PrintTo(const ErrorTextCase& c, std::ostream* out)
{
    *out << '"' << c.message.toStdString() << '"';
}

class ApplicationErrorTextRule : public testing::TestWithParam<ErrorTextCase> { };

TEST_P(ApplicationErrorTextRule, AddsFullStopAfterCharactersSortingAfterIt)
{
    EXPECT_EQ(ApplicationErrorText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, ApplicationErrorTextRule,
    testing::Values(ErrorTextCase { QStringLiteral("Disk full"), QStringLiteral("Disk full.") },
        ErrorTextCase { QStringLiteral("Done."), QStringLiteral("Done.") },
        ErrorTextCase { QStringLiteral("Oops!"), QStringLiteral("Oops!") },
        ErrorTextCase { QStringLiteral("List index out of bounds (0)"),
            QStringLiteral("List index out of bounds (0)") },
        ErrorTextCase { QStringLiteral("a-"), QStringLiteral("a-") },
        ErrorTextCase { QStringLiteral("Error 5"), QStringLiteral("Error 5.") },
        ErrorTextCase { QStringLiteral("C:/"), QStringLiteral("C:/.") },
        ErrorTextCase { QStringLiteral(u"M\u00FC"), QStringLiteral(u"M\u00FC.") },
        ErrorTextCase { QString(), QString() }));

} // namespace
} // namespace quillmere
