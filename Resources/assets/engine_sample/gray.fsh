varying vec2 v_texCoord; uniform float u_color; void main() { vec4 c = texture2D(CC_Texture0, v_texCoord); gl_FragColor = vec4(c.rgb * u_color, c.a); }
