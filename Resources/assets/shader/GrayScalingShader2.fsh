varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

void main() {
    vec4 c = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114)); gl_FragColor = vec4(g, g, g, c.a);
}
