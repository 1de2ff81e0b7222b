/*
 * Composes two transforms entry by entry: a row of the left matrix is read in steps of four, a
 * column of `first` in steps of one.
 */
#include "host/draw_types.h"

namespace host {

Matrix4 Matrix4::operator*(const Matrix4& first) const {
    constexpr int SIDE = 4;
    Matrix4 product;
    for (int column = 0; column < SIDE; column++) {
        for (int row = 0; row < SIDE; row++) {
            float sum = 0.0f;
            for (int k = 0; k < SIDE; k++) {
                sum += m[k * SIDE + row] * first.m[column * SIDE + k];
            }
            product.m[column * SIDE + row] = sum;
        }
    }
    return product;
}

}  // namespace host
