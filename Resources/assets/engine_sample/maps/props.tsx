<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="props" tilewidth="32" tileheight="32" tilecount="4" columns="2">
 <image source="props.png" width="64" height="64"/>
 <tile id="0">
  <properties>
   <property name="blocking" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="weight" type="float" value="2.25"/>
  </properties>
 </tile>
</tileset>
