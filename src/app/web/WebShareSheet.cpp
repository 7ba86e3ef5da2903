#include "app/web/WebShareSheet.h"

#include <emscripten/emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace medley {

// outcome: 0 not shared, 1 sent on by the browser's sheet, 2 saved as a download (no sheet).
extern "C" EMSCRIPTEN_KEEPALIVE void medley_share_finished(WebShareSheet* sheet, int id, int outcome) {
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
// clang-format on
}  // namespace

void WebShareSheet::Share(ShareRequest request) {
    if (request.files.empty()) {
        if (request.onResult) request.onResult(ShareResult::NotShared, "");
        return;
    }
    const std::string& path = request.files.front();
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        Log::Debug("share: cannot read " + path);
        if (request.onResult) request.onResult(ShareResult::NotShared, "");
        return;
    }
    const int id = nextId_++;
    waiting_.emplace_back(id, std::move(request.onResult));
    const std::string name = std::filesystem::path(path).filename().string();
    SharePage(this, id, name.c_str(), bytes.data(), static_cast<int>(bytes.size()), request.subject.c_str(),
              request.text.c_str());
}

void WebShareSheet::Finish(int id, int outcome) {
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (it->first != id) continue;
        const ShareRequest::ResultHandler handler = std::move(it->second);
        waiting_.erase(it);
        // A download is the picture kept as a file, as the desktop keeps it.
        if (handler) handler(outcome != 0 ? ShareResult::Shared : ShareResult::NotShared,
                             outcome == 2 ? "file" : outcome == 1 ? "browser" : "");
        return;
    }
}

}  // namespace medley
