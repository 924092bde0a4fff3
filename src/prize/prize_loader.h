#pragma once

class Form1;

// Loads the balloon pictures of the folder premi into the board's sprite table.
// One picture changes nothing; a picture that cannot be loaded ends the loading
// and turns the prizes off until the next loading, as does a folder that is
// missing or holds no picture (its sprites are released).
void LoadPrizeSprites(Form1 &board);
