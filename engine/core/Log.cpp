/*
 * Sends each log line to the console, then the size-limited file, then the registered sinks, all
 * inside the caller's Write. One function-local state holds the sinks, the file and the switches;
 * it is built on first use, so logging works during static initialisation too. No lock guards it,
 * so calls from several threads must be serialised by the callers. LogCapture is one such sink,
 * registered for its own lifetime.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks; // id 0: removed while lines were being written
    int nextId = 1;
    int writing = 0;
    bool console = true;
    std::ofstream file;
    std::string filePath;
    std::size_t fileMax = 0;
    std::size_t fileSize = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

void WriteFile(LogState& s, LogLevel level, std::string_view text) {
    if (!s.file.is_open()) return;
    // The 12 covers the longest level name, "exception" (9), plus the colon, the space and the
    // newline; shorter names are slightly overcounted, so the limit trips early rather than late.
    std::size_t lineSize = text.size() + 12;
    // A line larger than the whole limit is still written, alone in the emptied file.
    if (s.fileSize + lineSize > s.fileMax) {
        s.file.close();
        s.file.open(s.filePath, std::ios::trunc);
        s.fileSize = 0;
    }
    s.file << ToString(level) << ": " << text << '\n';
    s.file.flush();
    s.fileSize += lineSize;
}

} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.console) {
        std::ostream& out = level == LogLevel::Info ? std::cout : std::cerr;
        if (level == LogLevel::Info)
            out << text << '\n';
        else
            out << ToString(level) << ": " << text << '\n';
    }
    WriteFile(s, level, text);
    // Sinks may log, add or remove sinks while being called: walk the list as it was, by index, and
    // let removals only blank their entry until the outermost write ends.
    const std::size_t count = s.sinks.size();
    ++s.writing;
    for (std::size_t i = 0; i < count; ++i)
        if (s.sinks[i].first != 0) {
            // Called through a copy, because a sink that adds another may reallocate the vector
            // and destroy the function object while it runs.
            Log::Sink sink = s.sinks[i].second;
            sink(level, text);
        }
    if (--s.writing == 0) std::erase_if(s.sinks, [](const auto& entry) { return entry.first == 0; });
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    for (auto& entry : s.sinks)
        if (entry.first == id) entry.first = 0;
    if (s.writing == 0) std::erase_if(s.sinks, [](const auto& entry) { return entry.first == 0; });
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

bool Log::ConsoleEnabled() {
    return State().console;
}

bool Log::OpenFile(const std::string& path, std::size_t maxBytes) {
    LogState& s = State();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    s.file.close();
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) return false;
    s.filePath = path;
    s.fileMax = maxBytes;
    // Appending continues an earlier file, so its existing bytes count towards the limit.
    s.fileSize = std::filesystem::file_size(path, ec);
    if (ec) s.fileSize = 0;
    return true;
}

void Log::CloseFile() {
    State().file.close();
}

LogCapture::LogCapture() {
    sinkId = Log::AddSink([this](LogLevel level, std::string_view text) {
        // The view is only good during the call, so the text is copied.
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId);
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const LogLine& line : lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const LogLine& line : lines)
        n += line.level == level;
    return n;
}

} // namespace engine
