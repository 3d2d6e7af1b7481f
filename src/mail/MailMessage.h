#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

// One recipient of a message: an address and a display name.
class TMailRecipient {
public:
    TMailRecipient() = default;
    TMailRecipient(std::string address, std::string name);

    std::string Address;
    std::string Name;

    // A recipient without an address cannot be sent to.
    bool Valid() const { return !Address.empty(); }

    // `"Name" <address>`, or `"address" <address>` when the name is empty.
    std::string DisplayText() const;
};

// The recipients of one kind, by the codes of the simple mail interface.
enum class RecipientKind { To = 1, CarbonCopy = 2, BlindCopy = 3 };

// A list of recipients that all receive the message the same way.
class TMailRecipients {
public:
    explicit TMailRecipients(RecipientKind kind);

    RecipientKind Kind() const { return m_kind; }
    int Count() const { return static_cast<int>(m_items.size()); }
    const TMailRecipient& operator[](int index) const;

    TMailRecipient& Add(std::string address, std::string name);
    // One recipient with an empty name per line of `addresses` (CR LF, LF or CR between lines).
    void AddAddresses(const std::string& addresses);
    void Clear() { m_items.clear(); }

private:
    RecipientKind m_kind;
    std::vector<TMailRecipient> m_items;
};

enum class LogonOption : std::uint8_t {
    LogonUI = 1 << 0,
    NewSession = 1 << 1,
    DownloadMail = 1 << 2,
};

enum class ReadOption : std::uint8_t {
    UnreadOnly = 1 << 0,
    Fifo = 1 << 1,
    Peek = 1 << 2,
    HeaderOnly = 1 << 3,
    Attachments = 1 << 4,
};

// The main window's mail component (`MailMessage1`): one outgoing message for the system's simple
// mail interface, with its log-on settings. The program never hands it to a mail system (it loads
// no mail library), so it is only the message holder that Clear and the hidden Open Email command
// work on.
class TMailMessage {
public:
    // The fields of a message read from the mail system; this program never fills them.
    struct ReceivedFields {
        std::string originatorAddress;
        std::string originatorName;
        std::string dateReceived;
        std::string messageType;
        std::string conversationId;
        bool unread = false;

        bool operator==(const ReceivedFields&) const = default;
    };

    // One recipient with an empty address and name, as the window starts with it.
    TMailMessage();

    TMailRecipients Recipient { RecipientKind::To };
    TMailRecipients CarbonCopy { RecipientKind::CarbonCopy };
    TMailRecipients BlindCopy { RecipientKind::BlindCopy };
    std::string Subject;
    std::vector<std::string> Body;
    std::vector<std::string> Attachment; // file names
    ReceivedFields Received;

    std::string ProfileName;
    std::string Password;
    std::uint8_t LogonOptions = static_cast<std::uint8_t>(LogonOption::LogonUI)
        | static_cast<std::uint8_t>(LogonOption::NewSession);
    std::uint8_t ReadOptions
        = static_cast<std::uint8_t>(ReadOption::Fifo) | static_cast<std::uint8_t>(ReadOption::Peek);
    bool LongMsgId = true;

    // Empties the message: the three recipient lists, subject, body, attachments and the received
    // fields. The log-on settings stay.
    void Clear();
};

} // namespace quillmere
