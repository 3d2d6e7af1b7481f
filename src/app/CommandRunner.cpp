#include "CommandRunner.h"

#include "Desktop.h"

#include <exception>
#include <optional>

namespace quillmere {

namespace {

// Counts the commands on the stack; the outermost one switches the busy state on and off,
// also when it ends with an exception.
class RunningScope {
public:
    RunningScope(int& running, const std::function<void(bool)>& busyChanged)
        : m_running(running)
        , m_busyChanged(busyChanged)
    {
        if (m_running++ == 0 && m_busyChanged)
            m_busyChanged(true);
    }
    ~RunningScope()
    {
        if (--m_running == 0 && m_busyChanged)
            m_busyChanged(false);
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    int& m_running;
    const std::function<void(bool)>& m_busyChanged;
};

} // namespace

CommandRunner::CommandRunner(Desktop& desktop, std::function<void(bool busy)> busyChanged)
    : m_desktop(desktop)
    , m_busyChanged(std::move(busyChanged))
{
}

bool CommandRunner::Run(ListEffect effect, const std::function<void()>& command)
{
    if (effect == ListEffect::ChangesList && Busy())
        return false;
    std::optional<QString> error;
    {
        RunningScope scope(m_running, m_busyChanged);
        try {
            command();
        } catch (const std::exception& exception) {
            error = QString::fromUtf8(exception.what());
        } catch (...) {
            error = QStringLiteral("Unknown error");
        }
    }
    // The box is shown after the command has left the stack, so its actions are enabled again
    // while the user reads it.
    if (error)
        m_desktop.ShowApplicationError(*error);
    return true;
}

} // namespace quillmere
