varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform float u_color;
void main() {
    vec4 c = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    gl_FragColor = vec4(min(vec3(1.0), c.rgb * u_color), c.a);
}
