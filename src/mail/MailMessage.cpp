/*
 * Holds one outgoing message. Recipients are kept per kind in TMailRecipients, whose index
 * operator checks bounds and throws out_of_range. TMailMessage::Clear empties all three lists and
 * the message fields but keeps the log-on settings.
 */
#include "MailMessage.h"

#include <algorithm>
#include <stdexcept>

namespace quillmere {

TMailRecipient::TMailRecipient(std::string address, std::string name)
    : Address(std::move(address))
    , Name(std::move(name))
{
}

std::string TMailRecipient::DisplayText() const
{
    // With an empty name and Address "x" this gives "x" <x>.
    return '"' + (Name.empty() ? Address : Name) + "\" <" + Address + '>';
}

TMailRecipients::TMailRecipients(RecipientKind kind)
    : m_kind(kind)
{
}

const TMailRecipient& TMailRecipients::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return m_items[static_cast<std::size_t>(index)];
}

TMailRecipient& TMailRecipients::Add(std::string address, std::string name)
{
    return m_items.emplace_back(std::move(address), std::move(name));
}

void TMailRecipients::AddAddresses(const std::string& addresses)
{
    std::size_t start = 0;
    while (start < addresses.size()) {
        // CR LF counts as one break, so "a\r\nb" gives two recipients while "a\n\nb" gives three,
        // the middle one empty; a trailing break adds none.
        const std::size_t end = std::min(addresses.find_first_of("\r\n", start), addresses.size());
        Add(addresses.substr(start, end - start), {});
        start = end;
        if (start < addresses.size() && addresses[start] == '\r')
            ++start;
        if (start < addresses.size() && addresses[start] == '\n')
            ++start;
    }
}

TMailMessage::TMailMessage()
{
    Recipient.Add({}, {});
}

void TMailMessage::Clear()
{
    Recipient.Clear();
    CarbonCopy.Clear();
    BlindCopy.Clear();
    Subject.clear();
    Body.clear();
    Attachment.clear();
    Received = {};
}

} // namespace quillmere
