varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

void main() {
    vec4 c = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    gl_FragColor = texture2D(CC_Texture0, vec2(1.0 - v_texCoord.x, v_texCoord.y)) * v_fragmentColor;
}
