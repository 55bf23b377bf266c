#version 440
// Keeps the round middle of its source's centred part `crop` (a share of its width and height), with a
// soft edge one pixel wide.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float edge;
    vec2 crop;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    float distanceFromCentre = length(qt_TexCoord0 - vec2(0.5));
    float inside = 1.0 - smoothstep(0.5 - edge, 0.5, distanceFromCentre);
    vec2 within = vec2(0.5) + (qt_TexCoord0 - vec2(0.5)) * crop;
    fragColor = texture(source, within) * inside * qt_Opacity;
}
