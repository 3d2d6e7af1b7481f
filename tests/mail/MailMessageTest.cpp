/*
 * Checks mail recipients and messages. It covers how a recipient builds its display text and
 * decides validity, how a recipient list keeps its kind and splits a block of addresses into
 * entries, and what a new message starts with.
 */
#include "MailMessage.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillmere {
namespace {

struct RecipientCase {
    const char* name;
    std::string address;
    std::string recipientName;
    std::string displayText;
    bool valid;
};

class Recipient : public testing::TestWithParam<RecipientCase> { };

TEST_P(Recipient, DisplayTextAndValidity)
{
    const RecipientCase& c = GetParam();
    const TMailRecipient recipient(c.address, c.recipientName);
    EXPECT_EQ(recipient.DisplayText(), c.displayText);
    EXPECT_EQ(recipient.Valid(), c.valid);
}

// The display text is the name in double quotes, then the address in angle brackets. An empty name
// is replaced by the address. A recipient without an address is invalid, whatever its name.
const RecipientCase kRecipientCases[] = {
    { "NameAndAddress", "ann@example.com", "Ann Lee", "\"Ann Lee\" <ann@example.com>", true },
    { "AddressStandsInForTheName", "ann@example.com", "", "\"ann@example.com\" <ann@example.com>",
        true },
    { "NameWithoutAddress", "", "Ann", "\"Ann\" <>", false },
    { "Empty", "", "", "\"\" <>", false },
};

INSTANTIATE_TEST_SUITE_P(Table, Recipient, testing::ValuesIn(kRecipientCases), CaseName());

TEST(MailRecipients, KnowTheirKindAndTakePlainAddressesOneALine)
{
    TMailRecipients list(RecipientKind::CarbonCopy);
    // CarbonCopy's kind converts to 2. In a new message, Recipient is 1 and BlindCopy is 3.
    EXPECT_EQ(static_cast<int>(list.Kind()), 2);
    list.Add("first@x.com", "First");
    // Mixed line ends: "\n\r" between b and c counts as two breaks and yields an empty address.
    // The trailing "\r\n" adds no entry.
    list.AddAddresses("a@x.com\r\nb@x.com\n\rc@x.com\r\n");
    std::vector<std::string> addresses;
    for (int i = 0; i < list.Count(); ++i) {
        addresses.push_back(list[i].Address);
        if (i > 0) {
            EXPECT_EQ(list[i].Name, "") << i;
        }
    }
    EXPECT_EQ(addresses,
        (std::vector<std::string> { "first@x.com", "a@x.com", "b@x.com", "", "c@x.com" }));
    // Indexing one past the end throws std::out_of_range.
    EXPECT_THROW((void)list[list.Count()], std::out_of_range);
}

TEST(MailMessage, StartsWithOneEmptyRecipientAndTheDefaultLogOn)
{
    const TMailMessage mail;
    ASSERT_EQ(mail.Recipient.Count(), 1);
    EXPECT_EQ(mail.Recipient[0].DisplayText(), "\"\" <>");
    EXPECT_EQ(static_cast<int>(mail.Recipient.Kind()), 1);
    EXPECT_EQ(static_cast<int>(mail.BlindCopy.Kind()), 3);
    // The default log-on combines LogonUI with NewSession, and the default read options combine
    // Fifo with Peek.
    EXPECT_EQ(mail.LogonOptions,
        static_cast<std::uint8_t>(LogonOption::LogonUI)
            | static_cast<std::uint8_t>(LogonOption::NewSession));
    EXPECT_EQ(mail.ReadOptions,
        static_cast<std::uint8_t>(ReadOption::Fifo) | static_cast<std::uint8_t>(ReadOption::Peek));
    EXPECT_TRUE(mail.LongMsgId);
}

} // namespace
} // namespace quillmere
