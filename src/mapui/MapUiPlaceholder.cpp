// Keeps the map-handler folder a part of the build until its first feature lands.
