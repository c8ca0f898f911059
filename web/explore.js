// Exploring the distortion on the page.
