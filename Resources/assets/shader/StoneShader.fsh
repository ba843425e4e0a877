varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

void main() {
    vec4 c = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    float g = dot(c.rgb, vec3(0.3, 0.59, 0.11)); gl_FragColor = vec4(g * 0.9, g * 0.85, g * 0.75, c.a);
}
