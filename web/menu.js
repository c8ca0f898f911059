// The page's menu.
