#pragma once

class Form1;

// Loads the balloon pictures of the folder premi into the board's sprite table.
// Fewer than two pictures change nothing; a picture that cannot be loaded ends
// the loading and turns the prizes off until the next loading.
void LoadPrizeSprites(Form1 &board);
