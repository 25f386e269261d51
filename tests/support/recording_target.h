#pragma once

#include <memory>

#include <QVector>

#include "print_target.h"
#include "recording_surface.h"

namespace pm {

// A printer whose every job is kept with its page height and the recorded drawing.
class RecordingTarget : public PrintTarget {
public:
    struct Job {
        double logicalHeight = 0;
        std::shared_ptr<RecordingSurface> page;
        bool ended = false;
    };
    int failBeginAt = 0;  // 1-based job whose start fails; 0 never
    int failEndAt = 0;    // 1-based job whose end fails; 0 never
    Surface* metrics = nullptr;  // text sizes of the pages (RecordingSurface::MeasureWith); the fixed rule when null

    bool BeginJob(double logicalHeight) override;
    Surface& Page() override { return *jobs.back().page; }
    bool EndJob() override;

    QVector<Job> jobs;
};

}  // namespace pm
