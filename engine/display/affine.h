// The 2D affine transform objects are placed and drawn with.
#pragma once

namespace nv {

// 2D affine transform: [a c e; b d f]. Inline: physics, hit tests and drawing use them per object.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  static Affine compose(const Affine& parent, const Affine& local) {
    Affine r;
    r.a = parent.a * local.a + parent.c * local.b;
    r.b = parent.b * local.a + parent.d * local.b;
    r.c = parent.a * local.c + parent.c * local.d;
    r.d = parent.b * local.c + parent.d * local.d;
    r.e = parent.a * local.e + parent.c * local.f + parent.e;
    r.f = parent.b * local.e + parent.d * local.f + parent.f;
    return r;
  }
  void apply(double x, double y, double& ox, double& oy) const {
    ox = a * x + c * y + e;
    oy = b * x + d * y + f;
  }
  // False (out untouched) when the transform squashes to a line or a point.
  bool invert(Affine& out) const {
    const double det = a * d - b * c;
    if (det < 1e-12 && det > -1e-12) return false;
    const double id = 1.0 / det;
    out.a = d * id;
    out.b = -b * id;
    out.c = -c * id;
    out.d = a * id;
    out.e = -(out.a * e + out.c * f);
    out.f = -(out.b * e + out.d * f);
    return true;
  }
};

}  // namespace nv
