/*
 * Starts the program, gives it all of its input at once, waits up to a minute, then gathers its
 * output, error text and exit code.
 */
#include "ToolProcess.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace quillmere {

ToolResult RunTool(const QString& program, const QString& folder,
    const std::vector<std::string>& arguments, const std::string& input, const QString& stdoutFile)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    if (!stdoutFile.isEmpty())
        process.setStandardOutputFile(stdoutFile);
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    process.start(program, list);
    EXPECT_TRUE(process.waitForStarted()) << program.toStdString();
    process.write(input.data(), static_cast<qint64>(input.size()));
    // Closing standard input gives the program end of file; a program that reads to the end of its
    // input would otherwise wait until the timeout.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return { process.readAllStandardOutput().toStdString(),
        process.readAllStandardError().toStdString(), process.exitCode() };
}

} // namespace quillmere
