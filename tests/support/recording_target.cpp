#include "recording_target.h"

namespace pm {

// ---- RecordingTarget

bool RecordingTarget::BeginJob(double logicalHeight)
{
    if (failBeginAt == jobs.size() + 1) {
        error_ = QStringLiteral("The printer could not start the print job.");
        return false;
    }
    Job job;
    job.logicalHeight = logicalHeight;
    job.page = std::make_shared<RecordingSurface>();
    job.page->SetLogicalSize(1000, logicalHeight);
    if (metrics) {
        metrics->SetLogicalSize(1000, logicalHeight);
        job.page->MeasureWith(metrics);
    }
    jobs.push_back(job);
    return true;
}

bool RecordingTarget::EndJob()
{
    if (jobs.isEmpty()) return false;
    jobs.back().ended = true;
    if (failEndAt == jobs.size()) {
        error_ = QStringLiteral("The print job could not be finished.");
        return false;
    }
    return true;
}

}  // namespace pm
