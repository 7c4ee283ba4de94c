#include "WorkingSet.hpp"

#include "DibAccess.hpp"

namespace {

// The pixels of bitmap as a working image of width x height.
WorkImage ImageOf(TBitmap& bitmap, int width, int height) {
    DIBSECTION scratch;
    const DibInfo info = GetDibInfo(bitmap.Handle(), scratch);
    return WorkImage{info.Bits, width, height, RowStrideFor(width)};
}

// A header over the pixels of image, or null when none can be made.
IplHeaderPtr HeaderOver(const WorkImage& image) {
    IplHeaderPtr header(MakeIplImage(image.width, image.height));
    if (header) {
        header->pixels = image.bits;
        header->pixelsOrigin = image.bits;
    }
    return header;
}

} // namespace

WorkingSet::WorkingSet(TBitmap& src, TBitmap& dst, int width, int height)
    : frame_(std::make_unique<TBitmap>(width, height, pf24bit)),
      warpedDst_(std::make_unique<TBitmap>(width, height, pf24bit)) {
    images_.src = ImageOf(src, width, height);
    images_.dst = ImageOf(dst, width, height);
    images_.frame = ImageOf(*frame_, width, height);
    images_.warpedDst = ImageOf(*warpedDst_, width, height);
    frameIpl_ = HeaderOver(images_.frame);
    warpedDstIpl_ = HeaderOver(images_.warpedDst);
    images_.frameIpl = frameIpl_.get();
    images_.warpedDstIpl = warpedDstIpl_.get();
}

TBitmap* WorkingSet::BitmapOf(const WorkImage& image) const {
    if (image.bits == images_.frame.bits)
        return frame_.get();
    if (image.bits == images_.warpedDst.bits)
        return warpedDst_.get();
    return nullptr;
}
