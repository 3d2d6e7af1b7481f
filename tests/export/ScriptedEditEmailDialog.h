#pragma once

#include "EditEmailDialog.h"

#include <deque>
#include <gtest/gtest.h>
#include <vector>

namespace quillmere {

// The Edit Email dialog of command tests. The test queues how the user leaves each dialog: the
// texts on OK, or none for Cancel and the close box. A dialog nobody expected fails the test (and
// is cancelled); so does an answer left unused. Every shown entry is recorded.
class ScriptedEditEmailDialog final : public EditEmailDialog {
public:
    ScriptedEditEmailDialog() = default;
    ScriptedEditEmailDialog(const ScriptedEditEmailDialog&) = delete;
    ScriptedEditEmailDialog& operator=(const ScriptedEditEmailDialog&) = delete;
    ~ScriptedEditEmailDialog() override
    {
        if (!m_answers.empty())
            ADD_FAILURE() << m_answers.size() << " queued Edit Email answers were never asked for";
    }

    void Answer(std::optional<EmailEntry> answer) { m_answers.push_back(std::move(answer)); }

    const std::vector<EmailEntry>& Shown() const { return m_shown; }

    std::optional<EmailEntry> Edit(const EmailEntry& entry) override
    {
        m_shown.push_back(entry);
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected Edit Email dialog";
            return std::nullopt;
        }
        std::optional<EmailEntry> answer = std::move(m_answers.front());
        m_answers.pop_front();
        return answer;
    }

private:
    std::deque<std::optional<EmailEntry>> m_answers;
    std::vector<EmailEntry> m_shown;
};

} // namespace quillmere
