// The two run buttons, the run driver and the frame output of the editor window.
#include "Tweenkit_frm.hpp"

#include "Application.hpp"
#include "Dialogs.hpp"
#include "FieldMorphSequence.hpp"
#include "FlatRadioButton.hpp"
#include "FlatSpinEdit.hpp"
#include "KernelSchedule.hpp"
#include "MeshMorphSequence.hpp"
#include "MethodEditor.hpp"
#include "MorphPlayer_frm.hpp"
#include "MultiView.hpp"
#include "Screen.hpp"
#include "VectView.hpp"
#include "WorkingSet.hpp"
#include "controls/Panel.hpp"
#include "controls/ProgressBar.hpp"

#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>

namespace {

// Passes each frame of a sequence, as the bitmap of the working set that holds it, to the
// window's frame output, then steps the bar.
class EditorFrameSink : public FrameSink {
public:
    // Keeps only references, so the window and the working set must outlive the sink; RunMorph
    // creates it after its working set, inside the same run.
    EditorFrameSink(TfrmTweenkit& window, const WorkingSet& workingSet, bool preview)
        : window_(window), workingSet_(workingSet), preview_(preview) {}
    void EmitFrame(const WorkImage& frame, int64_t) override {
        // The sequence hands over a WorkImage, and BitmapOf maps it back to the bitmap that holds
        // those pixels; a null result means the frame is none of the working set's images, and the
        // throw reaches RunMorph's catch, which reports the failed run.
        TBitmap* bitmap = workingSet_.BitmapOf(frame);
        if (bitmap == nullptr) {
            throw std::invalid_argument("a frame outside the working set");
        }
        // The delay is read from the edit at each frame, and WarpOnly is passed so a final run can
        // tell warp frames from morph frames.
        window_.OutputFrame(bitmap, preview_, window_.DelayEdit->Value(), window_.WarpOnly);
    }
    void StepProgress() override { window_.ProgressBar->StepIt(); }

private:
    TfrmTweenkit& window_;
    const WorkingSet& workingSet_;
    bool preview_;
};

// A copy of source scaled to width x height, pixels dropped or repeated.
std::unique_ptr<TBitmap> ScaledCopy(const TBitmap& source, int width, int height) {
    // Drawing through StretchDraw gives a 24-bit copy at exactly the work size the working set is
    // built with.
    auto scaled = std::make_unique<TBitmap>(width, height, pf24bit);
    scaled->Canvas().StretchDraw(TRect{0, 0, width, height}, source);
    return scaled;
}

} // namespace

// Returns true when it refused, so callers go on only on false; the message is shown only in that
// case.
bool TfrmTweenkit::RefusedWithoutGeometry() {
    const bool hasGeometry = ActiveEditor().HasGeometry();
    if (!hasGeometry)
        ShowMessage("No mesh created, action not performed!");
    return !hasGeometry;
}

void TfrmTweenkit::MorphPreview_btnClick(TObject*) {
    if (!RefusedWithoutGeometry())
        RunMorph(true);
}

// Closes the window only after a final run that finished; a failed run returns false and keeps the
// editor open.
void TfrmTweenkit::MorphFinal_btnClick(TObject*) {
    if (!RefusedWithoutGeometry() && RunMorph(false))
        Close();
}

bool TfrmTweenkit::RunMorph(bool preview) {
    if (preview) {
        const int longer = ImageWidth > ImageHeight ? ImageWidth : ImageHeight;
        RunScale = PreviewSide / longer;
        // With a RunScale of 0.2 and a 1920 x 1080 picture, WorkWidth is ceil(384) = 384 and
        // WorkHeight is ceil(216) = 216; rounding up never loses a partial pixel.
        WorkWidth = static_cast<int32_t>(std::ceil(ImageWidth * RunScale));
        WorkHeight = static_cast<int32_t>(std::ceil(ImageHeight * RunScale));
    } else {
        WorkWidth = ImageWidth;
        WorkHeight = ImageHeight;
        RunScale = 1.0;
    }

    // The scaled inputs of a preview live as long as the run.
    std::unique_ptr<TBitmap> scaledSrc, scaledDst;
    TBitmap* src = LeftView->GetFBitmap();
    TBitmap* dst = RightView->GetFBitmap();
    if (preview) {
        // Only one player window at a time: a new preview replaces the last one.
        delete frmMorphPlayer;
        frmMorphPlayer = new TfrmMorphPlayer(Application);
        // OutView must be set before OutputFrame appends to it: the scaled source becomes the
        // player's first frame, ahead of every frame the sequence emits.
        OutView = frmMorphPlayer->VA_MView;
        scaledSrc = ScaledCopy(*src, WorkWidth, WorkHeight);
        scaledDst = ScaledCopy(*dst, WorkWidth, WorkHeight);
        src = scaledSrc.get();
        dst = scaledDst.get();
        OutputFrame(src, true, DelayEdit->Value(), false);
    } else {
        // A final run writes into the frame list, where OutputFrame takes its index from the image
        // count.
        OutView = Sequence->FrameList;
    }

    WorkingSet workingSet(*src, *dst, WorkWidth, WorkHeight);
    Screen->SetCursor(crHourGlass);
    try {
        PanelProgress->BringToFront();
        // The end frames are not generated: a warp-only run drops one and a morph drops two, so 12
        // frames give 10 steps; a negative count becomes 0.
        const int count = FramesEdit->Value() - (WarpOnly ? 1 : 2);
        ProgressBar->SetMax(count < 0 ? 0 : count);
        ProgressBar->SetPosition(0);
        EditorFrameSink sink(*this, workingSet, preview);
        const MorphImages images = workingSet.Images();
        // The kernels are chosen here, once for the whole run.
        const bool reference = ReferenceForced();
        if (Warp->Mode == MorphMethod::Mesh) {
            MeshMorphSequence(Warp->MeshSrc, Warp->MeshDst, Warp->MeshCols, Warp->MeshRows, images,
                              FramesEdit->Value(), LinearRadio->Checked(), WarpOnly, RunScale,
                              reference ? ReferenceMeshKernels() : FastMeshKernels(), sink);
        } else {
            FieldMorphSequence(Warp->FieldSrc, Warp->FieldDst, Warp->FieldPointCount, MaxY, images,
                               FramesEdit->Value(), WarpOnly, RunScale,
                               reference ? ReferenceFieldKernels() : FastFieldKernels(), sink);
        }
        // Reached only on success; the catch below does its own cleanup.
        PanelProgress->SendToBack();
    } catch (const std::exception&) {
        Screen->SetCursor(crDefault);
        PanelProgress->SendToBack();
        ShowMessage("Error generating morphing sequence. Possible reason: control points "
                    "overlaping!");
        ShowFailureMarks();
        return false;
    }
    Screen->SetCursor(crDefault);
    if (preview) {
        if (!WarpOnly)
            OutputFrame(dst, true, DelayEdit->Value(), false);
        // Modal, so the scaled inputs, still owned here, outlive the whole playback.
        frmMorphPlayer->ShowModal();
    }
    return true;
}

void TfrmTweenkit::OutputFrame(TBitmap* bitmap, bool preview, int delay, bool warpOnly) {
    if (preview) {
        const int index = OutView->AppendImage();
        OutView->SetImage(index, *bitmap);
        // The player gets ten times the delay, while a final frame gets the delay as entered.
        OutView->SetImageDelayTime(index, delay * 10);
        return;
    }
    // The new frame's index is the last one in OutView at the time of the call.
    Exchange->FrameIndex = OutView->GetImageCount() - 1;
    Exchange->Delay = delay;
    Exchange->Graphic = bitmap;
    Command(warpOnly ? kCmdPutWarpFrame : kCmdPutMorphFrame);
}
