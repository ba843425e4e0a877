varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

void main() {
    vec4 c = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    gl_FragColor = vec4(c.rgb * 0.6 + vec3(0.2, 0.0, 0.3), c.a * 0.7);
}
