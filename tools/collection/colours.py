"""Colours and sizes the game draws the collection with."""

# The card's paper: word pictures use it as background, so soft edges melt into the card.
PAPER = (236, 237, 237)
# The board during the prize show: the balloons' background.
SHOW = (220, 229, 242)
# The square a word picture is drawn into on a card.
PICTURE_SIDE = 100
CARD_SIZE = (130, 150)
CARD_PICTURE_AT = (15, 10)
