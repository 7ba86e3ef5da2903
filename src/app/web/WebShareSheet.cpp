/*
 * Hands a request's first file, or its text as an address when it has no files, to the browser and
 * brings the outcome back to the caller. A request that reaches the page waits in waiting_ under
 * its own id; the script answers with that id through medley_share_finished, and Finish runs the
 * matching handler. Requests that fail before that are answered inside Share.
 */
#include "app/web/WebShareSheet.h"

#include <emscripten/emscripten.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace medley {

// outcome: 0 not shared, 1 sent on by the browser's sheet, 2 saved as a download (no sheet).
extern "C" EMSCRIPTEN_KEEPALIVE void medley_share_finished(WebShareSheet* sheet, int id, int outcome) {
    // The page returns the raw pointer it was given, so the sheet has to outlive every share still
    // pending.
    sheet->Finish(id, outcome);
}

namespace {
// clang-format off
EM_JS(void, SharePage, (WebShareSheet* sheet, int id, const char* name, const unsigned char* bytes, int size,
                        const char* title, const char* text), {
    const file = new File([HEAPU8.slice(bytes, bytes + size)], UTF8ToString(name), {type: 'image/png'});
    const data = {files: [file], title: UTF8ToString(title), text: UTF8ToString(text)};
    const done = (outcome) => _medley_share_finished(sheet, id, outcome);
    if (navigator.canShare && navigator.canShare(data)) {
        // A sheet the player dismisses rejects the promise just as an error does, so both count as
        // not shared.
        navigator.share(data).then(() => done(1), () => done(0));
        return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    link.rel = 'noopener';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    done(2);
});
// An address alone: Web Share where there is one, else onto the clipboard.
EM_JS(void, ShareAddress, (WebShareSheet* sheet, int id, const char* title, const char* address), {
    const url = UTF8ToString(address);
    const done = (shared) => _medley_share_finished(sheet, id, shared ? 1 : 0);
    console.log("share: " + url);
    if (navigator.share) {
        navigator.share({title: UTF8ToString(title), url: url}).then(() => done(true), () => done(false));
    } else if (navigator.clipboard) {
        navigator.clipboard.writeText(url).then(() => done(true), () => done(false));
    } else {
        // With neither API the answer comes at once, while ShareAddress is still running.
        done(false);
    }
});
// clang-format on
}  // namespace

void WebShareSheet::Share(ShareRequest request) {
    if (request.files.empty()) {
        if (request.text.empty()) {
            if (request.onResult) request.onResult(ShareResult::NotShared, "");
            return;
        }
        const int id = nextId_++;
        // Listed before the page is called, because the answer may come before ShareAddress
        // returns and Finish has to find the id by then.
        waiting_.emplace_back(id, std::move(request.onResult));
        ShareAddress(this, id, request.subject.c_str(), request.text.c_str());
        return;
    }
    const std::string& path = request.files.front();
    std::string problem;
    const std::optional<std::string> bytes = TextFile::Read(path, 64 * TextFile::kMegabyte, problem);
    if (!bytes || bytes->empty()) {
        Log::Debug("share: cannot read " + path);
        if (request.onResult) request.onResult(ShareResult::NotShared, "");
        return;
    }
    const int id = nextId_++;
    waiting_.emplace_back(id, std::move(request.onResult));
    const std::string name = std::filesystem::path(path).filename().string();
    // The pointers need to hold only for this call: the script copies the bytes and strings before
    // it returns, although the share settles later.
    SharePage(this, id, name.c_str(), reinterpret_cast<const unsigned char*>(bytes->data()),
              static_cast<int>(bytes->size()), request.subject.c_str(), request.text.c_str());
}

void WebShareSheet::Finish(int id, int outcome) {
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (it->first != id) continue;
        // Taken out of the list before it runs, so a handler may start another share, which grows
        // waiting_, and no id is answered twice. An unknown id falls through the loop and does
        // nothing.
        const ShareRequest::ResultHandler handler = std::move(it->second);
        waiting_.erase(it);
        // A download is the picture kept as a file, as the desktop keeps it.
        if (handler) handler(outcome != 0 ? ShareResult::Shared : ShareResult::NotShared,
                             outcome == 2 ? "file" : outcome == 1 ? "browser" : "");
        return;
    }
}

}  // namespace medley
