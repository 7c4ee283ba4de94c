// The working set of one morph run: the frame and warped-destination images it
// makes at the run's size, their headers, and views of the two inputs, as the
// sequences take them. It releases all it made when it goes out of scope,
// whichever way the run ends.
#pragma once

#include "IplHeader.hpp"
#include "MorphImages.hpp"
#include "graphics/Bitmap.hpp"

#include <memory>

class WorkingSet {
public:
    // src and dst are the run's inputs, width x height 24-bit pixels each; they
    // must outlive the working set.
    WorkingSet(TBitmap& src, TBitmap& dst, int width, int height);
    WorkingSet(const WorkingSet&) = delete;
    WorkingSet& operator=(const WorkingSet&) = delete;

    // The run's four images and two headers as the sequences take them.
    const MorphImages& Images() const { return images_; }

    // The bitmap of the working set whose pixels image describes, or null for none.
    TBitmap* BitmapOf(const WorkImage& image) const;

private:
    std::unique_ptr<TBitmap> frame_;
    std::unique_ptr<TBitmap> warpedDst_;
    IplHeaderPtr frameIpl_;
    IplHeaderPtr warpedDstIpl_;
    MorphImages images_{};
};
