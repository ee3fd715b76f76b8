#!/usr/bin/env python3
"""Writes the ads module's content: its settings records, the installer asset that puts the real ads
proxy in the project container, and the ads objects of the boot scene (ad manager, analytics managers,
acquisition tracker and the local ad network's test-ad screen).

    python3 tools/make_ads_content.py [content-dir]

The keys and ids in ZarvoAdsData are this deployment's settings; they are made-up test values for the
local ad network, which checks only that a key is there.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_json as cj  # noqa: E402
from content_json import ref, node, rect, text, image, DISC  # noqa: E402

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")

GUIDS = {
    "ZarvoAdsData": "5d0c2b9e8a7f4e61b3c4d5e6f7a8b901",
    "LocalAdNetworkSettings": "6e1d3c0f9b8a4f72c4d5e6f7a8b9c012",
    "AnalyticsServicesSettings": "7f2e4d1a0c9b4083d5e6f7a8b9c0d123",
    "AdsProxyInstaller": "8a3f5e2b1d0c4194e6f7a8b9c0d1e234",
    "Ads": "9b4a6f3c2e1d42a5f7a8b9c0d1e2f345",
}


def test_ad_screen():
    """A canvas above everything: the full-screen test ad and the banner strip in the safe area."""
    layer = node("AdLayer", [rect(), image("#14161FF7", raycast=True)], [
        node("Badge", [rect((0.5, 0.5), (0.5, 0.5), (560, 560), (0, 330)), image("#F2A33AFF", DISC, raycast=True)], [
            node("Title", [rect(), text("Test ad", 120, "#1B1F2AFF")]),
        ]),
        node("Details", [rect((0.5, 0.5), (0.5, 0.5), (900, 220), (0, -90)), text("", 56)]),
        node("Countdown", [rect((0.5, 0.5), (0.5, 0.5), (900, 120), (0, -300)), text("", 60, "#F2A33AFF")]),
        node("Note", [rect((0.5, 0), (0.5, 0), (900, 100), (0, 160)),
                      text("Served by the local ad network: nothing leaves this device.", 34, "#9AA3B5FF")]),
        node("CloseButton", [rect((1, 1), (1, 1), (240, 120), (-150, -110)), image("#FFFFFF2E", raycast=True)], [
            node("Label", [rect(), text("", 52)]),
        ]),
    ], active=False)
    banner = node("Banner", [rect((0, 0), (1, 0), (0, 150), (0, 75)), image("#F7F3E8FF", raycast=True)], [
        node("Label", [rect(), text("Test banner  -  local ad network", 44, "#1B1F2AFF")]),
    ], active=False)
    safe = node("SafeArea", [rect(), {"type": "UIScreenSafeArea", "m_CanvasScaler": ref("TestAdScreen", "CanvasScaler"),
                                      "m_TargetRectTransform": ref("TestAdScreen/SafeArea", "RectTransform")}],
                [banner])
    return node("TestAdScreen", [
        rect(),
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 30000},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
         "matchWidthOrHeight": 0},
        {"type": "TestAdScreen",
         "m_adLayer": ref("TestAdScreen/AdLayer"),
         "m_details": ref("TestAdScreen/AdLayer/Details", "Text"),
         "m_countdown": ref("TestAdScreen/AdLayer/Countdown", "Text"),
         "m_closeButton": ref("TestAdScreen/AdLayer/CloseButton", "RectTransform"),
         "m_closeLabel": ref("TestAdScreen/AdLayer/CloseButton/Label", "Text"),
         "m_banner": ref("TestAdScreen/SafeArea/Banner")},
    ], [layer, safe])


def ads_root():
    return {
        "name": "Ads",
        "components": [
            {"type": "AdManager", "ZarvoAdsData": GUIDS["ZarvoAdsData"]},
            {"type": "ZarvoAdsManager"},
            {"type": "SocialAnalyticsManager"},
            {"type": "AppMetricsAnalyticsManager"},
            {"type": "AttributionAnalyticsManager"},
            {"type": "ProductAnalyticsManager", "ProductAnalyticsAndroidKey": "pa-test-3f9c2e7a51d04b68",
             "ProductAnalyticsIosKey": "pa-test-8b1d6e0c94a2f357"},
            {"type": "AttributionStarter", "m_zarvoAdsData": GUIDS["ZarvoAdsData"]},
            {"type": "UAEventsController"},
        ],
        "children": [test_ad_screen()],
    }


def installer():
    return {"type": "ZarvoAdsProxyInstaller", "m_zarvoAdsData": GUIDS["ZarvoAdsData"],
            "m_adNetworkSettings": GUIDS["LocalAdNetworkSettings"],
            "m_analyticsSettings": GUIDS["AnalyticsServicesSettings"]}


ZARVO_ADS_DATA = {
    "type": "ZarvoAdsData",
    "BundleID": "com.oddjobs.game",
    "AppstoreAppID": "6401239857",
    "AttributionAndroidKey": "tK4wq9ZbN2mXc7RyL1pD8s",
    "AttributionIosKey": "tK4wq9ZbN2mXc7RyL1pD8s",
    "MediationAndroidKey": "1f7c93ab",
    "MediationIosKey": "8e2d40c6",
    "AdNetworkIosApplicationId": "",
    "AdNetworkAndroidApplicationId": "",
    "InterstitialTimeout": 30.0,
    "InterstitialReloadTimeoutSec": 5,
    "InterstitialReloadMaxAttempts": 100,
    "RewardedShowWatchdogSec": 120.0,
}

LOCAL_AD_NETWORK = {
    "type": "LocalAdNetworkSettings",
    "seed": 7,
    "loadLatency": {"min": 0.4, "max": 1.6},
    "interstitialFillRate": 0.85,
    "rewardedFillRate": 0.9,
    "bannerFillRate": 1.0,
    "showFailureRate": 0.05,
    "interstitialCountdown": 5.0,
    "rewardedCountdown": 15.0,
    "autoCloseAfter": 0.0,
}

ANALYTICS_SERVICES = {
    "type": "AnalyticsServicesSettings",
    "collectorUrl": "",
    "apiKeyHeader": "X-Api-Key",
    "batchSize": 20,
    "queueLimit": 500,
    "sendInterval": 2.0,
    "retryMin": 1.0,
    "retryMax": 60.0,
    "connectTimeoutMs": 3000,
    "totalTimeoutMs": 10000,
}


def write(path, data):
    cj.write(CONTENT, path, data)


def main():
    write("configs/ads/ZarvoAdsData.json", ZARVO_ADS_DATA)
    write("configs/ads/LocalAdNetworkSettings.json", LOCAL_AD_NETWORK)
    write("configs/ads/AnalyticsServicesSettings.json", ANALYTICS_SERVICES)
    write("configs/ads/ZarvoAdsProxyInstaller.json", installer())
    write("prefabs/Ads/Ads.prefab.json", ads_root())


if __name__ == "__main__":
    main()
