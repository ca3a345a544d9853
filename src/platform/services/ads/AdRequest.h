#pragma once
// What an ad load asks the network for. The game asks with no options (no keywords, no targeting, no
// extras), so none are offered: a request is built plainly, as `AdRequest::Builder().Build()`.

namespace services {

class AdRequest {
  public:
    class Builder {
      public:
        AdRequest Build() const { return AdRequest(); }
    };

  private:
    AdRequest() = default;
};

}  // namespace services
