// libFuzzer target: any bytes given to the board file reader. Besides the sanitizers' checks,
// every answer must be either a valid document or a reason, and a document must survive being
// written and read again unchanged, bytes included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "board_file/board_document.h"
#include "board_file/board_file_reader.h"
#include "board_file/board_file_writer.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool Normalised(const std::vector<wt::NodePair>& pairs) {
    for (size_t k = 0; k < pairs.size(); ++k) {
        if (pairs[k].first >= pairs[k].second || (k > 0 && !(pairs[k - 1] < pairs[k]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const wt::BoardReadResult result = wt::ParseBoardDocument(bytes);
    Require(result.Ok() != !result.reason.isEmpty());
    if (!result.Ok()) {
        return 0;
    }
    const wt::BoardDocument& document = *result.document;
    Require(wt::IsValidBoardDocument(document));
    Require(Normalised(document.connections));

    const QByteArray written = wt::SerializeBoardDocument(document);
    const wt::BoardReadResult again = wt::ParseBoardDocument(written);
    Require(again.Ok());
    Require(*again.document == document);
    Require(wt::SerializeBoardDocument(*again.document) == written);
    return 0;
}
