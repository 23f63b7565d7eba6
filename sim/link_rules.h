// The arithmetic of the three parameter links, in the exact order of operations that their
// results (a count, a depth, a span to the last bit) depend on.
#pragma once

// Span link: 2.5 times the pulse's angular bandwidth, in THz.
double LinkedCcdSpan(double angularBandwidth);
// Element link, forward: the even element count whose depth range just fits the material
// (spanTHz x 2 x 10^6 x depth / v), never fewer than the two a transform needs.
int LinkedCcdElements(double spanTHz, double depthMicrons, double lightSpeed);
// Element link, reverse: the material depth in microns that an element count spans.
double LinkedMaterialDepth(int elements, double spanTHz, double refractiveIndex);
// A value written back into a slider: rounded half up.
int RoundToSlider(double value);
