/*
 * Installs a trace sink on construction that keeps only Error-kind texts, and clears the sink on
 * destruction. Copying is deleted because the sink captures this.
 */
#pragma once
// Collects what the program reports through the trace functions while it lives.
#include "platform/trace.h"

#include <string>
#include <vector>

class ReportLog {
public:
    ReportLog()
    {
        SetTraceSink([this](TraceKind kind, const std::string& text) {
            if (kind == TraceKind::Error) m_Errors.push_back(text);
        });
    }
    ~ReportLog() { SetTraceSink({}); }
    ReportLog(const ReportLog&) = delete;
    ReportLog& operator=(const ReportLog&) = delete;

    const std::vector<std::string>& Errors() const { return m_Errors; }
    // Matches a substring across all kept errors; an empty part matches whenever any error exists.
    bool Contains(const std::string& part) const
    {
        for (const std::string& e : m_Errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    void Clear() { m_Errors.clear(); }

private:
    std::vector<std::string> m_Errors;
};
