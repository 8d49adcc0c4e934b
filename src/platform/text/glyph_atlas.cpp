#include "platform/text/glyph_atlas.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/device/background_jobs.h"
#include "platform/text/distance_field.h"
#include "runtime/scene/world.h"

namespace orvale {

// One field, made by a worker or, when the renderer needs it before any worker has begun it, by the main loop.
class FieldJob {
public:
    FieldJob(Bitmap coverage, float spread) : coverage(std::move(coverage)), spread(spread) {}

    void MakeOnWorker() {
        if (claimed.exchange(true)) return;
        Bitmap made = HalfSizeDistanceField(coverage, spread);
        std::lock_guard lock(mutex);
        field = std::move(made);
        done = true;
        finished.notify_all();
    }

    const Bitmap& Take() {
        if (!claimed.exchange(true)) return field = HalfSizeDistanceField(coverage, spread);
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return done; });
        return field;
    }

private:
    const Bitmap coverage;
    const float spread;
    std::atomic<bool> claimed = false;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    Bitmap field;
};

GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas::Place GlyphAtlas::Add(Bitmap coverage) {
    constexpr int kGutter = 1;
    const glm::ivec2 size(coverage.width / 2, coverage.height / 2);
    if (pen.x + size.x > kPageSide) pen = {0, pen.y + std::exchange(rowHeight, 0)};
    if (!openPage || pen.y + size.y > kPageSide) OpenPage();

    auto job = std::make_shared<FieldJob>(std::move(coverage), spread);
    if (BackgroundJobs* workers = World::Current().Find<BackgroundJobs>())
        workers->Enqueue([job] { job->MakeOnWorker(); });
    pending.push_back({std::move(job), openPage, &pages.back(), pen});

    const Rect uv{Vec2(pen) / Vec2(kPageSide), Vec2(pen + size) / Vec2(kPageSide)};
    pen.x += size.x + kGutter;
    rowHeight = std::max(rowHeight, size.y + kGutter);
    return {&pages.back(), uv};
}

void GlyphAtlas::Settle() {
    for (const Pending& each : std::exchange(pending, {})) {
        const Bitmap& field = each.job->Take();
        for (int y = 0; y < field.height; ++y)
            std::copy_n(field.At(0, y), field.width, each.page->At(each.corner.x, each.corner.y + y));
        each.texture->Amend({each.corner.y, each.corner.y + field.height});
    }
}

void GlyphAtlas::OpenPage() {
    openPage = std::make_shared<Bitmap>(Bitmap::Blank(kPageSide, kPageSide, PixelFormat::R8));
    Texture& page = pages.emplace_back(std::shared_ptr<const Bitmap>(openPage));
    page.meaning = Texture::Meaning::DistanceField;
    page.fieldSpread = spread;
    page.beforeRead = [this] { Settle(); };
    pen = {0, 0};
    rowHeight = 0;
}

}  // namespace orvale
