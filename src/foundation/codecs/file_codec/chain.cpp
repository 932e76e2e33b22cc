#include "foundation/codecs/file_codec/chain.h"

namespace corvane {
namespace {

class Chain final : public Codec {
public:
    Chain(std::unique_ptr<Codec> first, std::unique_ptr<Codec> second)
        : first_(std::move(first)), second_(std::move(second)) {}

private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override {
        const std::string_view piece = std::exchange(input, {});
        std::string between;
        CORVANE_TRY(isLast ? first_->finish(between, piece) : first_->update(piece, between));
        return isLast ? second_->finish(out, between) : second_->update(between, out);
    }

    std::unique_ptr<Codec> first_;
    std::unique_ptr<Codec> second_;
};

} // namespace

std::unique_ptr<Codec> chain(std::unique_ptr<Codec> first, std::unique_ptr<Codec> second) {
    return std::make_unique<Chain>(std::move(first), std::move(second));
}

} // namespace corvane
