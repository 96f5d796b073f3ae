#include "evaluation.h"

#include "iterative_root.h"
#include "number_text.h"
#include "read_number.h"
#include "reference.h"

namespace newtonroot {

bool Evaluate(std::string_view xText, std::uint16_t N, std::string_view separator,
              ResultTexts& texts) {
    const std::optional<Extended> X = ReadNumber(xText, separator);
    if (!X) return false;

    std::int32_t count = 0;
    const Extended root = IterativeRoot(N, count, *X);

    texts.reference.clear();
    texts.difference.clear();
    texts.referenceFailed = false;
    try {
        if (const std::optional<Extended> reference = Reference(*X, N)) {
            AppendNumberText(texts.reference, *reference, separator);
            AppendNumberText(texts.difference, Difference(root, *reference), separator);
        } else {
            texts.referenceFailed = true;
        }
    } catch (...) {
        // Whatever else goes wrong here, the reference counts as failed; nothing of it is shown.
        texts.reference.clear();
        texts.difference.clear();
        texts.referenceFailed = true;
    }
    texts.count.clear();
    AppendCountText(texts.count, count);
    texts.root.clear();
    AppendRootText(texts.root, root, *X, N, separator);
    return true;
}

std::optional<ResultTexts> Evaluate(std::string_view xText, std::uint16_t N,
                                    std::string_view separator) {
    ResultTexts texts;
    if (!Evaluate(xText, N, separator, texts)) return std::nullopt;
    return texts;
}

}  // namespace newtonroot
