varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

void main() {
    vec4 c = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    gl_FragColor = vec4(c.r * 0.6, min(1.0, c.g * 1.3), c.b * 0.6, c.a);
}
