// The page's ads. With a publisher id ("ca-pub-" and digits, from the ad network's account) the game
// shows the network's ads through the ad placement API for games: a break before the game, at a new
// game and after a win, and a banner in the slot named here. Without one it shows its own placeholders.
// testAds asks the network for test ads, which never pay.
window.solitaireAdsConfig = window.solitaireAdsConfig || {
  publisherId: '',
  bannerSlot: '',
  testAds: false,
};
