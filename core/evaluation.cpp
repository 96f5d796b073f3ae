#include "evaluation.h"

#include "iterative_root.h"
#include "number_text.h"
#include "read_number.h"
#include "reference.h"

namespace newtonroot {

std::optional<ResultTexts> Evaluate(std::string_view xText, std::uint16_t N,
                                    std::string_view separator) {
    const std::optional<Extended> X = ReadNumber(xText, separator);
    if (!X) return std::nullopt;

    std::int32_t count = 0;
    const Extended root = IterativeRoot(N, count, *X);

    ResultTexts texts;
    try {
        if (const std::optional<Extended> reference = Reference(*X, N)) {
            texts.reference = NumberText(*reference, separator);
            texts.difference = NumberText(Difference(root, *reference), separator);
        } else {
            texts.referenceFailed = true;
        }
    } catch (...) {
        // Whatever else goes wrong here, the reference counts as failed; nothing of it is shown.
        texts.reference.clear();
        texts.difference.clear();
        texts.referenceFailed = true;
    }
    texts.count = CountText(count);
    texts.root = RootText(root, *X, N, separator);
    return texts;
}

}  // namespace newtonroot
