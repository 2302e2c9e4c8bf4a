/*
 * Builds, converts and blends rotations stored as quaternions, with angles passed in and out in
 * degrees. LookRotation and FromToRotation work out a 3x3 rotation matrix and leave the conversion
 * to FromMatrix, which FromAxes also uses. The interpolating functions flip one input where needed
 * to take the shorter way, then normalize the blend. Several functions answer input without a
 * usable length with identity instead of dividing by it.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/VectorOps.h"

namespace engine {

namespace {

constexpr float Quaternion::*kComponents[] = {&Quaternion::x, &Quaternion::y, &Quaternion::z,
                                              &Quaternion::w};

// Angles a hair below zero stay slightly negative rather than reading 359.99...
float MakePositive(float degrees) {
    // The limit is 0.0001 radians, about 0.0057 degrees: -0.003 stays as it is, while -90 becomes
    // 270. A single turn is enough because atan2 stays within -180..180.
    constexpr float negativeFlip = -0.0001f * Mathf::Rad2Deg;
    constexpr float positiveFlip = 360.0f + negativeFlip;
    if (degrees < negativeFlip) {
        return degrees + 360.0f;
    }
    if (degrees > positiveFlip) {
        return degrees - 360.0f;
    }
    return degrees;
}

Quaternion Scaled(const Quaternion& q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion Sum(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// From a rotation matrix given by rows (mRC = row R, column C), positive w when the trace is.
Quaternion FromMatrix(const float (&m)[3][3]) {
    const float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    // For a rotation the trace is 4 * w * w - 1, so here w is above one half in size and root is
    // above 1, which makes the division harmless. Identity has trace 3, root 2 and w 1.
    if (trace > 0.0f) {
        float root = std::sqrt(trace + 1.0f);
        q.w = 0.5f * root;
        root = 0.5f / root;
        q.x = (m[2][1] - m[1][2]) * root;
        q.y = (m[0][2] - m[2][0]) * root;
        q.z = (m[1][0] - m[0][1]) * root;
    } else {
        // With a small w, the largest diagonal entry shows which of x, y and z is largest, and
        // dividing by that one keeps root away from zero. A half turn about y has the diagonal -1,
        // 1, -1, so i is 1, root is 2 and y is 1.
        int i = 0;
        if (m[1][1] > m[0][0]) {
            i = 1;
        }
        if (m[2][2] > m[i][i]) {
            i = 2;
        }
        // j and k follow i in cyclic order, so one set of formulas serves all three cases: i = 1
        // gives j = 2 and k = 0.
        const int j = (i + 1) % 3;
        const int k = (j + 1) % 3;
        float root = std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1.0f);
        float xyz[3];
        xyz[i] = 0.5f * root;
        root = 0.5f / root;
        q.w = (m[k][j] - m[j][k]) * root;
        xyz[j] = (m[j][i] + m[i][j]) * root;
        xyz[k] = (m[k][i] + m[i][k]) * root;
        q.x = xyz[0];
        q.y = xyz[1];
        q.z = xyz[2];
    }
    return Quaternion::Normalize(q);
}

} // namespace

float& Quaternion::operator[](int index) {
    return detail::ComponentAt(*this, kComponents, index,
                               [] { return "Invalid Quaternion index!"; });
}

float Quaternion::operator[](int index) const {
    // The cast only reuses the lookup above; the element is read and never written.
    return const_cast<Quaternion&>(*this)[index];
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Converts to radians and halves in one step. As the product is Qy * Qx * Qz, the z turn is
    // applied first, then x, then y. Euler(90, 0, 0) gives x and w of about 0.7071.
    constexpr double halfDegToRad = 3.14159265358979323846 / 360.0;
    const double hx = double(x) * halfDegToRad;
    const double hy = double(y) * halfDegToRad;
    const double hz = double(z) * halfDegToRad;
    const double cx = std::cos(hx), sx = std::sin(hx);
    const double cy = std::cos(hy), sy = std::sin(hy);
    const double cz = std::cos(hz), sz = std::sin(hz);
    // Qy * Qx * Qz written out.
    return {float(cy * sx * cz + sy * cx * sz), float(sy * cx * cz - cy * sx * sz),
            float(cy * cx * sz - sy * sx * cz), float(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    const double qx = x, qy = y, qz = z, qw = w;
    // The rotation matrix entries that Ry * Rx * Rz exposes.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    constexpr double radToDeg = 180.0 / 3.14159265358979323846;
    // In this turn order m12 is minus the sine of the x angle. The matrix formulas expect a unit
    // quaternion.
    const double sinX = -m12;
    double ex = 0.0, ey = 0.0, ez = 0.0;
    // Beyond this limit, within about 0.08 degrees of straight up or down, the entries used for y
    // and z nearly vanish and their angles would be noise.
    if (std::fabs(sinX) < 0.999999) {
        // The square root is the cosine of x, and atan2 on both stays accurate near 90 degrees,
        // where an arcsine loses precision.
        ex = std::atan2(sinX, std::sqrt(m02 * m02 + m22 * m22));
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else if (sinX > 0.0) {
        // Looking straight down: only y - z is defined, read it all into y.
        ex = 3.14159265358979323846 * 0.5;
        ey = std::atan2(m01, m00);
    } else {
        // Looking straight up: only y + z is defined.
        ex = -3.14159265358979323846 * 0.5;
        ey = std::atan2(-m01, m00);
    }
    return {MakePositive(float(ex * radToDeg)), MakePositive(float(ey * radToDeg)),
            MakePositive(float(ez * radToDeg))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    // Rounding can push w just past 1, for which acos returns NaN.
    const float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg;
    const Vector3 v{q.x, q.y, q.z};
    const float sinHalf = v.magnitude();
    // Without a measurable turn the axis is arbitrary, so a fixed unit vector is given. The angle
    // has already been set.
    if (sinHalf < 0.000001f) {
        axis = Vector3::right;
        return;
    }
    axis = v / sinHalf;
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const float mag = axis.magnitude();
    // Written as a negated comparison so that a NaN length also ends in identity.
    if (!(mag > 0.000001f)) {
        return identity;
    }
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    // Dividing the sine by the length normalizes the axis in the same step, so callers may pass an
    // axis of other lengths.
    const float s = std::sin(half) / mag;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m[3][3] = {
        {right.x, up.x, forward.x}, {right.y, up.y, forward.y}, {right.z, up.z, forward.z}};
    return FromMatrix(m);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const float forwardMag = forward.magnitude();
    if (forwardMag < Vector3::kEpsilon) {
        return identity;
    }
    const Vector3 zAxis = forward / forwardMag;
    // The order of the cross product sets the handedness: up (0, 1, 0) and forward (0, 0, 1) give
    // right (1, 0, 0).
    Vector3 xAxis = Vector3::Cross(up, zAxis);
    const float xMag = xAxis.magnitude();
    if (xMag < Vector3::kEpsilon) {
        // Up is parallel to forward (or zero): any roll will do, take the shortest turn.
        return FromToRotation(Vector3::forward, zAxis);
    }
    xAxis /= xMag;
    // Already unit length, since both inputs are unit and perpendicular. This corrected up
    // replaces the caller's, which may lean towards forward.
    const Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    return FromAxes(xAxis, yAxis, zAxis);
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    const Vector3 from = fromDirection.normalized();
    const Vector3 to = toDirection.normalized();
    const float e = Vector3::Dot(from, to);
    float m[3][3];
    // The general formula divides by 1 + e, which goes to zero for opposite directions.
    if (std::fabs(e) > 1.0f - 0.000001f) {
        // (Anti)parallel: two reflections through planes built on the coordinate axis
        // farthest from `from`.
        const Vector3 a{std::fabs(from.x), std::fabs(from.y), std::fabs(from.z)};
        Vector3 axis;
        if (a.x < a.y) {
            axis = a.x < a.z ? Vector3::right : Vector3::forward;
        } else {
            axis = a.y < a.z ? Vector3::up : Vector3::forward;
        }
        // The chosen axis is the one least aligned with from, so neither difference comes near
        // zero and the divisions below hold.
        const Vector3 u = axis - from;
        const Vector3 v = axis - to;
        const float c1 = 2.0f / Vector3::Dot(u, u);
        const float c2 = 2.0f / Vector3::Dot(v, v);
        const float c3 = c1 * c2 * Vector3::Dot(u, v);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                m[i][j] = -c1 * u[i] * u[j] - c2 * v[i] * v[j] + c3 * v[i] * u[j];
            }
            m[i][i] += 1.0f;
        }
    } else {
        const Vector3 v = Vector3::Cross(from, to);
        // Builds the rotation straight from the cross product and the cosine e, without any
        // trigonometric call.
        const float h = 1.0f / (1.0f + e);
        const float hvx = h * v.x;
        const float hvz = h * v.z;
        const float hvxy = hvx * v.y;
        const float hvxz = hvx * v.z;
        const float hvyz = hvz * v.y;
        m[0][0] = e + hvx * v.x;
        m[0][1] = hvxy - v.z;
        m[0][2] = hvxz + v.y;
        m[1][0] = hvxy + v.z;
        m[1][1] = e + h * v.y * v.y;
        m[1][2] = hvyz - v.x;
        m[2][0] = hvxz - v.y;
        m[2][1] = hvyz + v.x;
        m[2][2] = e + hvz * v.z;
    }
    return FromMatrix(m);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float dot = Dot(a, b);
    Quaternion target = b;
    // Take the shorter way round.
    if (dot < 0.0f) {
        dot = -dot;
        target = Scaled(b, -1.0f);
    }
    // Close together, sinTheta nears zero and the weights below become unstable, while a straight
    // blend is almost identical.
    if (dot > 0.9995f) {
        return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(target, t)));
    }
    const float theta = std::acos(dot);
    const float sinTheta = std::sin(theta);
    // At t = 0.5 and theta = 60 degrees both weights are 0.5 / 0.866, about 0.577. A t outside
    // 0..1 continues past the ends.
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize(Sum(Scaled(a, wa), Scaled(target, wb)));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion target = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(target, t)));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero. Angle also returns 0 for nearly equal rotations, so the result then
    // lands on the target.
    if (angle == 0.0f) {
        return to;
    }
    // With 90 degrees to go and a step of 30, t is 1/3; the cap at 1 prevents overshooting. A
    // negative step turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as equal, which keeps the angle within 0..180, and the
    // cap protects acos from rounding.
    const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(const Quaternion& rotation) {
    const float sqrMag = Dot(rotation, rotation);
    if (!(sqrMag > 0.0f)) {
        return identity;
    }
    // Dividing the conjugate by the squared length also suits quaternions that aren't unit: (0, 0,
    // 0, 2) gives (0, 0, 0, 0.5).
    const float inv = 1.0f / sqrMag;
    return {-rotation.x * inv, -rotation.y * inv, -rotation.z * inv, rotation.w * inv};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float mag = std::sqrt(Dot(q, q));
    // A blend that cancels out has no direction left to scale, so it becomes identity.
    if (mag < Mathf::Epsilon) {
        return identity;
    }
    return Scaled(q, 1.0f / mag);
}

} // namespace engine
