varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec2 blurSize;
void main() {
    vec4 c = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    vec4 s = c; s += texture2D(CC_Texture0, v_texCoord + vec2(0.004, 0.0)); s += texture2D(CC_Texture0, v_texCoord - vec2(0.004, 0.0)); gl_FragColor = s / 3.0;
}
