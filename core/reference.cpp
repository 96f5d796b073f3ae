#include "reference.h"

namespace newtonroot {

std::optional<Extended> Reference(Extended X, std::uint16_t N) {
    return ReferenceBy([](Extended base, Extended exponent) { return Power(base, exponent); }, X,
                       N);
}

Extended Difference(Extended root, Extended reference) { return root - reference; }

}  // namespace newtonroot
